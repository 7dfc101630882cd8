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

    /// Over the entries in use.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator() = default;
        Iterator(const Entry* slot, const Entry* end) : slot_(slot), end_(end) { SkipFree(); }

        reference operator*() const { return *slot_; }
        pointer operator->() const { return slot_; }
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
        void SkipFree() {
            while (slot_ != end_ && !slot_->tag) {
                ++slot_;
            }
        }

        const Entry* slot_ = nullptr;
        const Entry* end_ = nullptr;
    };

    [[nodiscard]] Iterator begin() const { return {slots_.get(), slots_.get() + capacity_}; }
    [[nodiscard]] Iterator end() const {
        return {slots_.get() + capacity_, slots_.get() + capacity_};
    }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] std::size_t size() const { return size_; }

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

    std::unique_ptr<Entry[]> slots_; ///< none while no tag is listed
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

} // namespace jm
