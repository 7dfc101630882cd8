// How many toggles of each tag lie somewhere, in a table open to any number of tags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

namespace jm {

struct JmTextTagRec;

/// A tag that has no toggles there is not listed. The counts lie in one array of slots, found by
/// open addressing and never more than three quarters full, so that finding, counting or dropping
/// a tag reads about one place in memory however many tags there are. Its order is that of no
/// property of the tags.
class JmTagSummary {
public:
    struct Entry {
        const JmTextTagRec* tag = nullptr; ///< null in a free slot
        int count = 0;
    };

private:
    struct Header {
        std::uint32_t size;
        std::uint32_t capacity; ///< of slots after the header
    };
    union Slot {
        Slot() : entry() {}
        Entry entry;
        Header header;
    };

public:
    /// Over the entries in use.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator() = default;

        reference operator*() const { return slot_->entry; }
        pointer operator->() const { return &slot_->entry; }
        Iterator& operator++() {
            ++slot_;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.slot_ == b.slot_; }

    private:
        friend JmTagSummary;
        Iterator(const Slot* slot, const Slot* end) : slot_(slot), end_(end) { SkipFree(); }

        void SkipFree() {
            while (slot_ != end_ && !slot_->entry.tag) {
                ++slot_;
            }
        }

        const Slot* slot_ = nullptr;
        const Slot* end_ = nullptr;
    };

    [[nodiscard]] Iterator begin() const { return {Slots(), Slots() + Capacity()}; }
    [[nodiscard]] Iterator end() const { return {Slots() + Capacity(), Slots() + Capacity()}; }
    [[nodiscard]] bool empty() const { return !table_; }
    [[nodiscard]] std::size_t size() const { return table_ ? table_[0].header.size : 0; }

    /// 0 for a tag that is not listed.
    [[nodiscard]] int CountOf(const JmTextTagRec* tag) const;
    [[nodiscard]] bool contains(const JmTextTagRec* tag) const { return CountOf(tag) != 0; }

    /// Adds `delta` to the count of a tag, and forgets the tag once that is 0. Gives the new count.
    int Add(const JmTextTagRec* tag, int delta);
    /// Forgets a tag; gives the count it had.
    int Remove(const JmTextTagRec* tag);
    /// Frees the slots too.
    void clear();

    /// The same tags with the same counts, in whatever slots.
    friend bool operator==(const JmTagSummary& a, const JmTagSummary& b);

private:
    [[nodiscard]] std::size_t HomeOf(const JmTextTagRec* tag) const;
    /// The slot of the tag, or the free one where it would go.
    [[nodiscard]] std::size_t SlotOf(const JmTextTagRec* tag) const;
    /// Moves the entries into a table of `capacity` slots, a power of two that holds them.
    void Resize(std::uint32_t capacity);
    void EraseSlot(std::size_t slot);

    [[nodiscard]] std::uint32_t Capacity() const { return table_ ? table_[0].header.capacity : 0; }
    [[nodiscard]] Slot* Slots() const { return table_ ? table_.get() + 1 : nullptr; }

    /// The header, then the slots: a table that no tag uses takes only the pointer to none.
    std::unique_ptr<Slot[]> table_;
};

} // namespace jm
