// What a line of text is made of: runs of characters, the ends of tag ranges, and marks.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace jm {

struct JmBTreeNode;
struct JmTextLineRec;
struct JmTextTagRec;

/// The side of newly inserted text on which a toggle or mark at the insertion point ends up.
enum class Gravity { left, right };

/// The place where a tag starts or stops applying.
struct Toggle {
    const JmTextTagRec* tag;
    bool on;
};

/// A position that moves with the text around it. The tree refers to it and keeps `line` true.
struct Mark {
    JmTextLineRec* line = nullptr;
    Gravity gravity = Gravity::right;
};

/// The default one is an empty run of characters, which stands for nothing and is tidied away.
struct JmSegment {
    std::variant<std::string, Toggle, Mark*> body;

    [[nodiscard]] std::string* AsChars() { return std::get_if<std::string>(&body); }
    [[nodiscard]] const Toggle* AsToggle() const { return std::get_if<Toggle>(&body); }
    [[nodiscard]] Mark* AsMark() const {
        const auto* mark = std::get_if<Mark*>(&body);
        return mark ? *mark : nullptr;
    }
    [[nodiscard]] bool IsChars() const { return std::holds_alternative<std::string>(body); }

    /// Empty for a toggle or a mark.
    [[nodiscard]] std::string_view Text() const {
        const auto* chars = std::get_if<std::string>(&body);
        return chars ? std::string_view(*chars) : std::string_view();
    }
    [[nodiscard]] std::size_t Size() const { return Text().size(); }

    /// A toggle has the gravity that keeps text inserted at the edge of a range out of it.
    [[nodiscard]] bool HasGravity(Gravity gravity) const {
        if (const Toggle* toggle = AsToggle()) {
            return toggle->on == (gravity == Gravity::right);
        }
        return AsMark() && AsMark()->gravity == gravity;
    }
};

/// A vector whose front may lie further in than its storage's: a change in its first half moves
/// what comes before the change, and one in its second half what comes after it. So a line edited
/// from its start on costs what is changed, as one edited from its end does.
class Segments {
public:
    using value_type = JmSegment;
    using iterator = std::vector<JmSegment>::iterator;
    using const_iterator = std::vector<JmSegment>::const_iterator;

    Segments() = default;
    Segments(std::initializer_list<JmSegment> segments) : slots_(segments) {}
    template <class Iterator>
    Segments(Iterator first, Iterator last) : slots_(first, last) {}

    [[nodiscard]] iterator begin() { return slots_.begin() + Front(); }
    [[nodiscard]] iterator end() { return slots_.end(); }
    [[nodiscard]] const_iterator begin() const { return slots_.begin() + Front(); }
    [[nodiscard]] const_iterator end() const { return slots_.end(); }
    [[nodiscard]] std::size_t size() const { return slots_.size() - unused_; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] JmSegment* data() { return slots_.data() + unused_; }
    [[nodiscard]] const JmSegment* data() const { return slots_.data() + unused_; }
    [[nodiscard]] JmSegment& operator[](std::size_t i) { return slots_[unused_ + i]; }
    [[nodiscard]] const JmSegment& operator[](std::size_t i) const { return slots_[unused_ + i]; }
    [[nodiscard]] JmSegment& back() { return slots_.back(); }
    [[nodiscard]] const JmSegment& back() const { return slots_.back(); }

    void push_back(JmSegment segment) { slots_.push_back(std::move(segment)); }
    JmSegment& emplace_back() { return slots_.emplace_back(); }

    void shrink_to_fit() {
        Compact();
        slots_.shrink_to_fit();
    }

    iterator insert(const_iterator place, JmSegment segment) {
        const std::size_t before = Index(place);
        if (unused_ == 0 || before >= size() / 2) {
            return slots_.insert(place, std::move(segment));
        }
        --unused_;
        const auto first = begin();
        std::move(first + 1, first + 1 + Signed(before), first);
        first[Signed(before)] = std::move(segment);
        return first + Signed(before);
    }

    iterator erase(const_iterator from, const_iterator to) {
        const std::size_t before = Index(from);
        const std::size_t count = Index(to) - before;
        if (count == 0 || before >= size() - before - count) {
            return slots_.erase(from, to);
        }
        const auto first = begin();
        std::move_backward(first, first + Signed(before), first + Signed(before + count));
        std::fill(first, first + Signed(count), JmSegment{});
        unused_ += count;
        if (unused_ > size()) {
            Compact();
        }
        return begin() + Signed(before);
    }

private:
    [[nodiscard]] static std::ptrdiff_t Signed(std::size_t count) {
        return static_cast<std::ptrdiff_t>(count);
    }
    [[nodiscard]] std::ptrdiff_t Front() const { return Signed(unused_); }
    [[nodiscard]] std::size_t Index(const_iterator place) const {
        return static_cast<std::size_t>(place - begin());
    }

    void Compact() {
        slots_.erase(slots_.begin(), slots_.begin() + Front());
        unused_ = 0;
    }

    std::vector<JmSegment> slots_;
    std::size_t unused_ = 0; ///< slots at the front, which hold nothing
};

/// How many toggles of each tag lie somewhere; a tag that has none there is not listed.
using JmTagSummary = std::map<const JmTextTagRec*, int>;

/// A position in a line that was looked for lately. Those near it are found from it for what lies
/// between them, not for all that comes before them.
struct KnownPlace {
    std::size_t segment = 0; ///< the run of characters that holds the byte
    std::size_t offset = 0;  ///< of the byte within it
    std::size_t byteOffset = 0;
    std::size_t chars = 0; ///< before it
};

/// A line ends with its only newline. Its runs of characters are not empty and never neighbours,
/// and between two of them all that has left gravity comes before all that has right gravity.
///
/// Positions and tags are looked for from the back, so that adding to a line costs the same however
/// many segments it has.
struct JmTextLineRec {
    JmBTreeNode* parent = nullptr;
    Segments segments;
    std::size_t size = 0; ///< in bytes, the newline included
    /// Of the toggles in `segments`, so that a walk over one tag passes by a line that has none of
    /// it, and the tags in force after a character are found without visiting the rest of the
    /// line. Null while there are none.
    std::unique_ptr<JmTagSummary> toggles;

    /// How many toggles of a tag the line holds.
    [[nodiscard]] int TogglesOf(const JmTextTagRec* tag) const {
        if (!toggles) {
            return 0;
        }
        const auto entry = toggles->find(tag);
        return entry == toggles->end() ? 0 : entry->second;
    }

    /// Adds the bytes from `first` up to `last` to `result`.
    void AppendTo(std::string& result, std::size_t first = 0,
                  std::size_t last = std::string::npos) const {
        std::size_t start = 0;
        for (const JmSegment& segment : segments) {
            const std::size_t end = start + segment.Size();
            if (end > first && start < last) {
                const std::string_view upToLast = segment.Text().substr(0, last - start);
                result += upToLast.substr(first > start ? first - start : 0);
            }
            start = end;
        }
    }
};

} // namespace jm
