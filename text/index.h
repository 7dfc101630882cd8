// Positions in a text: making, comparing, printing and moving them.
#pragma once

#include "base/numbers.h"
#include "text/btree.h"

#include <compare>

namespace jm {

/// The first byte of a character. Valid until the text changes; marks and tags may come and go.
struct JmTextIndexRec {
    JmBTree* tree = nullptr;
    JmTextLineRec* line = nullptr;
    std::size_t byteOffset = 0;

    [[nodiscard]] int LineNumber() const { return JmBTreeLineIndex(*line); }
    [[nodiscard]] JmTextIndexRec InLineAt(std::size_t offset) const { return {tree, line, offset}; }

    /// Whether this is "end", the only position on the empty last line.
    [[nodiscard]] bool AtEnd() const { return JmBTreeLineAfter(*line) == nullptr; }

    friend bool operator==(const JmTextIndexRec&, const JmTextIndexRec&) = default;
};

std::strong_ordering JmTextCompareIndex(const JmTextIndexRec& a, const JmTextIndexRec& b);

inline std::strong_ordering operator<=>(const JmTextIndexRec& a, const JmTextIndexRec& b) {
    return JmTextCompareIndex(a, b);
}

/// The characters from `first` up to but without `last`.
struct TextRange {
    JmTextIndexRec first;
    JmTextIndexRec last;

    [[nodiscard]] bool Empty() const { return first >= last; }
};

// These two count from 0, and give the nearest position if there is no such line or place in it.
JmTextIndexRec JmTextIndexAtByte(JmBTree& tree, Wide line, std::size_t byteOffset);
JmTextIndexRec JmTextIndexAtChar(JmBTree& tree, Wide line, Wide charOffset);

inline JmTextIndexRec TextStart(JmBTree& tree) {
    return JmTextIndexAtByte(tree, 0, 0);
}

inline JmTextIndexRec TextEnd(JmBTree& tree) {
    return JmTextIndexAtByte(tree, JmBTreeLineCount(tree), 0);
}

inline TextRange WholeText(JmBTree& tree) {
    return {TextStart(tree), TextEnd(tree)};
}

/// The index itself, or the final newline in place of "end".
JmTextIndexRec BeforeEnd(const JmTextIndexRec& index);

/// The one character at an index; none at "end".
TextRange CharAt(const JmTextIndexRec& index);

struct SegmentPlace {
    std::size_t segment; ///< among those of the line
    std::size_t offset;  ///< within the segment
};

/// Where the byte at an index is kept.
SegmentPlace JmTextSegAtIndex(const JmTextIndexRec& index);

/// How many characters of its line precede an index.
std::size_t CharsBefore(const JmTextIndexRec& index);

/// The tags with an odd number of toggles in the line of an index before it.
TagSet FlippedBefore(const JmTextIndexRec& index);

/// The segments of a line are about to change, but none of its bytes before an index, nor the
/// segments that hold them.
void KeepKnownBefore(const JmTextIndexRec& index);

/// The newline included.
std::size_t JmBTreeLineChars(const JmTextLineRec& line);

/// As scripts write it: "line.char".
std::string JmTextFormatIndex(const JmTextIndexRec& index);

// These stop at the start and at the end of the text. A negative count goes the other way.
JmTextIndexRec JmTextForwardBytes(JmTextIndexRec index, std::size_t count);
JmTextIndexRec JmTextForwardChars(JmTextIndexRec index, Wide count);
JmTextIndexRec JmTextBackChars(JmTextIndexRec index, Wide count);

JmTextIndexRec JmTextMarkIndex(JmBTree& tree, const Mark& mark);

std::string GetText(const TextRange& range);

} // namespace jm
