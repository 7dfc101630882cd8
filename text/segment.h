// What a line of text is made of: runs of characters, the ends of tag ranges, and marks.
#pragma once

#include "text/tag_counts.h"

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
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

/// A run of characters. A split leaves the longer part where it is and copies the shorter, so that
/// splitting a long run near either end costs what that end holds: a front split off leaves its
/// room behind until the room outgrows what is left.
///
/// It holds its own bytes, so that a segment stays small: a short run, the common case, is kept in
/// place and allocates nothing, and a long one keeps its room's size and the front it gave away
/// where a short one keeps its bytes.
class Chars {
public:
    static constexpr std::size_t inPlace = 16; ///< the most bytes held without an allocation

    Chars() = default;
    template <class Text>
    requires std::convertible_to<Text, std::string_view> Chars(const Text& text) { Add(text); }
    Chars(const Chars& other) : Chars(other.Text()) {}
    Chars& operator=(const Chars& other) { return *this = Chars(other); }
    Chars(Chars&& other) noexcept { Take(other); }
    Chars& operator=(Chars&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    ~Chars() { Free(); }

    [[nodiscard]] std::string_view Text() const { return {data_, size_}; }

    /// Keeps the first `offset` bytes, and gives the rest.
    Chars SplitAt(std::size_t offset) {
        Chars rest;
        if (offset < size_ - offset) {
            rest = std::exchange(*this, Chars(Text().substr(0, offset)));
            rest.DropFront(offset);
            rest.Trim();
        } else {
            rest = Chars(Text().substr(offset));
            size_ = offset;
            Trim();
        }
        return rest;
    }

    /// Puts `text` before the byte at `offset`, moving whichever end of the run is shorter.
    void Insert(std::size_t offset, std::string_view text) {
        const std::size_t count = text.size();
        if (offset < size_ - offset && !InPlace() && room_.heap.front >= count) {
            std::memmove(data_ - count, data_, offset);
            data_ -= count;
            room_.heap.front -= count;
        } else {
            MakeRoom(count);
            std::memmove(data_ + offset + count, data_ + offset, size_ - offset);
        }
        text.copy(data_ + offset, count);
        size_ += count;
    }

    /// Takes out `count` bytes from `offset`, moving whichever end of the run is shorter.
    void Erase(std::size_t offset, std::size_t count) {
        if (offset < size_ - offset - count && !InPlace()) {
            std::memmove(data_ + count, data_, offset);
            data_ += count;
            room_.heap.front += count;
        } else {
            std::memmove(data_ + offset, data_ + offset + count, size_ - offset - count);
        }
        size_ -= count;
        Trim();
    }

    /// Adds the characters of the run that follows, into whichever of the two holds more.
    void Append(Chars next) {
        if (!next.InPlace() && next.room_.heap.front >= size_ && next.size_ > size_) {
            next.data_ -= size_;
            next.room_.heap.front -= size_;
            next.size_ += size_;
            std::copy_n(data_, size_, next.data_);
            *this = std::move(next);
        } else {
            Add(next.Text());
        }
    }

private:
    /// Of a run that does not fit in place.
    struct Heap {
        std::size_t capacity; ///< of the allocation
        std::size_t front;    ///< bytes at its start that a split gave away
    };

    [[nodiscard]] bool InPlace() const { return data_ == room_.bytes; }
    /// From the first byte to the end of the room.
    [[nodiscard]] std::size_t Room() const {
        return InPlace() ? inPlace : room_.heap.capacity - room_.heap.front;
    }

    void MakeRoom(std::size_t more) {
        if (more > Room() - size_) { // as a vector doubles
            MoveTo(std::max(size_ + more, 2 * size_));
        }
    }

    void Add(std::string_view more) {
        MakeRoom(more.size());
        std::copy_n(more.data(), more.size(), data_ + size_);
        size_ += more.size();
    }

    void DropFront(std::size_t count) {
        size_ -= count;
        if (InPlace()) {
            std::copy_n(data_ + count, size_, data_);
        } else {
            data_ += count;
            room_.heap.front += count;
        }
    }

    /// Spare room keeps typing at the end of a long line cheap, but the pieces of a line that is
    /// split over and over must not each keep room for all of it.
    void Trim() {
        if (InPlace()) {
            return;
        }
        if (room_.heap.front > size_) {
            char* const start = data_ - room_.heap.front;
            std::copy_n(data_, size_, start);
            data_ = start;
            room_.heap.front = 0;
        }
        if (room_.heap.front + size_ < room_.heap.capacity / 4) {
            MoveTo(size_);
        }
    }

    /// Moves the bytes to room for `capacity` of them, in place if they fit there.
    void MoveTo(std::size_t capacity) {
        Chars moved;
        if (capacity > inPlace) {
            moved.data_ = std::allocator<char>().allocate(capacity);
            moved.room_.heap = {capacity, 0};
        }
        moved.size_ = size_;
        std::copy_n(data_, size_, moved.data_);
        *this = std::move(moved);
    }

    void Take(Chars& other) {
        size_ = std::exchange(other.size_, 0);
        room_ = other.room_;
        data_ = other.InPlace() ? room_.bytes : std::exchange(other.data_, other.room_.bytes);
    }

    void Free() {
        if (!InPlace()) {
            std::allocator<char>().deallocate(data_ - room_.heap.front, room_.heap.capacity);
        }
    }

    char* data_ = room_.bytes; ///< the first byte
    std::size_t size_ = 0;
    union {
        char bytes[inPlace];
        Heap heap;
    } room_{};
};

/// The default one is an empty run of characters, which stands for nothing and is tidied away.
struct JmSegment {
    std::variant<Chars, Toggle, Mark*> body;

    [[nodiscard]] Chars* AsChars() { return std::get_if<Chars>(&body); }
    [[nodiscard]] const Toggle* AsToggle() const { return std::get_if<Toggle>(&body); }
    [[nodiscard]] Mark* AsMark() const {
        const auto* mark = std::get_if<Mark*>(&body);
        return mark ? *mark : nullptr;
    }
    [[nodiscard]] bool IsChars() const { return std::holds_alternative<Chars>(body); }

    /// Empty for a toggle or a mark.
    [[nodiscard]] std::string_view Text() const {
        const auto* chars = std::get_if<Chars>(&body);
        return chars ? chars->Text() : std::string_view();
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

template <class Owner, class Segment>
class SegmentIterator;

/// A vector with a gap where it was changed last, so that the changes to a line as they go along it
/// cost what they change, not what follows them.
class Segments {
public:
    using value_type = JmSegment;
    using iterator = SegmentIterator<Segments, JmSegment>;
    using const_iterator = SegmentIterator<const Segments, const JmSegment>;

    Segments() = default;
    Segments(std::initializer_list<JmSegment> segments) : slots_(segments), gapStart_(Count()) {}
    template <class Iterator>
    Segments(Iterator first, Iterator last) : slots_(first, last), gapStart_(Count()) {}

    [[nodiscard]] iterator begin();
    [[nodiscard]] iterator end();
    [[nodiscard]] const_iterator begin() const;
    [[nodiscard]] const_iterator end() const;
    [[nodiscard]] std::size_t size() const { return slots_.size() - gapSize_; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] JmSegment& operator[](std::size_t i) { return slots_[Slot(i)]; }
    [[nodiscard]] const JmSegment& operator[](std::size_t i) const { return slots_[Slot(i)]; }
    [[nodiscard]] JmSegment& back() { return (*this)[size() - 1]; }
    [[nodiscard]] const JmSegment& back() const { return (*this)[size() - 1]; }

    void push_back(JmSegment segment) { Insert(size(), std::move(segment)); }
    JmSegment& emplace_back() {
        Insert(size(), {});
        return back();
    }
    iterator insert(const_iterator place, JmSegment segment);
    iterator erase(const_iterator from, const_iterator to);

    void shrink_to_fit() {
        MoveGap(size());
        slots_.resize(size());
        gapSize_ = 0;
        slots_.shrink_to_fit();
    }

private:
    [[nodiscard]] std::uint32_t Count() const { return static_cast<std::uint32_t>(slots_.size()); }
    [[nodiscard]] std::size_t Slot(std::size_t i) const { return i < gapStart_ ? i : i + gapSize_; }
    [[nodiscard]] auto At(std::size_t slot) {
        return slots_.begin() + static_cast<std::ptrdiff_t>(slot);
    }

    void MoveGap(std::size_t to) {
        if (gapSize_ > 0 && to < gapStart_) {
            std::move_backward(At(to), At(gapStart_), At(gapStart_ + gapSize_));
        } else if (gapSize_ > 0) {
            std::move(At(gapStart_ + gapSize_), At(to + gapSize_), At(gapStart_));
        }
        gapStart_ = static_cast<std::uint32_t>(to);
    }

    void Insert(std::size_t i, JmSegment segment) {
        MoveGap(i);
        if (gapSize_ == 0) { // as a vector doubles
            const std::size_t room = std::max<std::size_t>(size(), 1);
            slots_.insert(At(gapStart_), room, JmSegment{});
            gapSize_ = static_cast<std::uint32_t>(room);
        }
        slots_[gapStart_++] = std::move(segment);
        --gapSize_;
    }

    std::vector<JmSegment> slots_;
    std::uint32_t gapStart_ = 0;
    std::uint32_t gapSize_ = 0;
};

/// Counts segments from the front, wherever the gap lies.
template <class Owner, class Segment>
class SegmentIterator {
public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = JmSegment;
    using difference_type = std::ptrdiff_t;
    using pointer = Segment*;
    using reference = Segment&;

    SegmentIterator() = default;
    SegmentIterator(Owner* owner, difference_type index) : owner_(owner), index_(index) {}
    operator SegmentIterator<const Segments, const JmSegment>() const { return {owner_, index_}; }

    reference operator*() const { return (*owner_)[static_cast<std::size_t>(index_)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }

    SegmentIterator& operator++() { return *this += 1; }
    SegmentIterator& operator--() { return *this -= 1; }
    SegmentIterator operator++(int) { return std::exchange(*this, *this + 1); }
    SegmentIterator operator--(int) { return std::exchange(*this, *this - 1); }
    SegmentIterator& operator+=(difference_type n) {
        index_ += n;
        return *this;
    }
    SegmentIterator& operator-=(difference_type n) { return *this += -n; }
    friend SegmentIterator operator+(SegmentIterator i, difference_type n) { return i += n; }
    friend SegmentIterator operator+(difference_type n, SegmentIterator i) { return i += n; }
    friend SegmentIterator operator-(SegmentIterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const SegmentIterator& a, const SegmentIterator& b) {
        return a.index_ - b.index_;
    }
    friend bool operator==(const SegmentIterator& a, const SegmentIterator& b) {
        return a.index_ == b.index_;
    }
    friend auto operator<=>(const SegmentIterator& a, const SegmentIterator& b) {
        return a.index_ <=> b.index_;
    }

    [[nodiscard]] std::size_t Index() const { return static_cast<std::size_t>(index_); }

private:
    Owner* owner_ = nullptr;
    difference_type index_ = 0;
};

inline Segments::iterator Segments::begin() {
    return {this, 0};
}
inline Segments::iterator Segments::end() {
    return {this, static_cast<std::ptrdiff_t>(size())};
}
inline Segments::const_iterator Segments::begin() const {
    return {this, 0};
}
inline Segments::const_iterator Segments::end() const {
    return {this, static_cast<std::ptrdiff_t>(size())};
}

inline Segments::iterator Segments::insert(const_iterator place, JmSegment segment) {
    Insert(place.Index(), std::move(segment));
    return begin() + static_cast<std::ptrdiff_t>(place.Index());
}

inline Segments::iterator Segments::erase(const_iterator from, const_iterator to) {
    const std::size_t count = to.Index() - from.Index();
    if (count > 0) {
        MoveGap(from.Index());
        std::fill(At(gapStart_ + gapSize_), At(gapStart_ + gapSize_ + count), JmSegment{});
        gapSize_ += static_cast<std::uint32_t>(count);
    }
    return begin() + static_cast<std::ptrdiff_t>(from.Index());
}

using TagSet = std::set<const JmTextTagRec*>;

/// A position in a line that was looked for lately. Those near it are found from it for what lies
/// between them, not for all that comes before them.
struct KnownPlace {
    std::size_t segment = 0; ///< the run of characters that holds the byte
    std::size_t offset = 0;  ///< of the byte within it
    std::size_t byteOffset = 0;
    std::size_t chars = 0; ///< before it
    TagSet flipped;        ///< the tags with an odd number of toggles before it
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
    /// line.
    JmTagSummary toggles;

    /// Adds the bytes from `first` up to `last` to `result`. They are looked for from the segment
    /// `segment`, which starts at byte `start`, not after `first`: from the line's start unless
    /// the caller knows better.
    void AppendTo(std::string& result, std::size_t first = 0, std::size_t last = std::string::npos,
                  std::size_t segment = 0, std::size_t start = 0) const {
        for (; segment < segments.size() && start < last; ++segment) {
            const std::string_view text = segments[segment].Text();
            if (start + text.size() > first) {
                const std::string_view upToLast = text.substr(0, last - start);
                result += upToLast.substr(first > start ? first - start : 0);
            }
            start += text.size();
        }
    }
};

} // namespace jm
