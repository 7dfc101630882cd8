#include "text/index.h"

#include "base/utf8.h"
#include "tcl/error.h"

#include <algorithm>

namespace jm {
namespace {

/// Moves an index forward by at most `count` characters, which it counts down. Says whether it is
/// still within its line.
bool ForwardInLine(JmTextIndexRec& index, Wide& count) {
    const Segments& segments = index.line->segments;
    auto [segment, offset] = JmTextSegAtIndex(index);
    for (; segment < segments.size(); ++segment, offset = 0) {
        const std::string_view rest = segments[segment].Text().substr(offset);
        const auto [bytes, chars] =
            OffsetAndCount(rest, static_cast<std::size_t>(std::max<Wide>(count, 0)));
        count -= static_cast<Wide>(chars);
        index.byteOffset += bytes;
        if (bytes < rest.size()) {
            return true;
        }
    }
    return false;
}

/// Moves an index back by at most `count` characters, which it counts down, within its line.
void BackInLine(JmTextIndexRec& index, Wide& count) {
    auto [segment, offset] = JmTextSegAtIndex(index);
    for (; count > 0 && index.byteOffset > 0; --count) {
        while (offset == 0) {
            offset = index.line->segments[--segment].Size();
        }
        const std::size_t previous = PreviousChar(index.line->segments[segment].Text(), offset);
        index.byteOffset -= offset - previous;
        offset = previous;
    }
}

} // namespace

std::strong_ordering JmTextCompareIndex(const JmTextIndexRec& a, const JmTextIndexRec& b) {
    return a.line == b.line ? a.byteOffset <=> b.byteOffset : a.LineNumber() <=> b.LineNumber();
}

JmTextIndexRec JmTextIndexAtByte(JmBTree& tree, Wide line, std::size_t byteOffset) {
    JmTextIndexRec index{&tree, JmBTreeFindLine(tree, Confine(line, 0, JmBTreeLineCount(tree)))};
    if (line >= 0 && byteOffset > 0) {
        index.byteOffset = std::min(byteOffset, index.line->size - 1);
        const auto [segment, offset] = JmTextSegAtIndex(index);
        index.byteOffset += NextCharBoundary(index.line->segments[segment].Text(), offset) - offset;
    }
    return index;
}

JmTextIndexRec JmTextIndexAtChar(JmBTree& tree, Wide line, Wide charOffset) {
    JmTextIndexRec index = JmTextIndexAtByte(tree, line, 0);
    if (line >= 0 && !ForwardInLine(index, charOffset)) {
        --index.byteOffset;
    }
    return index;
}

JmTextIndexRec BeforeEnd(const JmTextIndexRec& index) {
    return index.AtEnd() ? JmTextBackChars(index, 1) : index;
}

TextRange CharAt(const JmTextIndexRec& index) {
    return {index, JmTextForwardChars(index, 1)};
}

SegmentPlace JmTextSegAtIndex(const JmTextIndexRec& index) {
    const Segments& segments = index.line->segments;
    std::size_t segment = segments.size();
    std::size_t start = index.line->size;
    if (index.byteOffset >= start) {
        Panic("JmTextSegAtIndex reached end of line!");
    }
    while (start > index.byteOffset) {
        start -= segments[--segment].Size();
    }
    return {segment, index.byteOffset - start};
}

std::size_t CharsBefore(const JmTextIndexRec& index) {
    std::size_t count = 0;
    std::size_t bytesLeft = index.byteOffset;
    for (const JmSegment& segment : index.line->segments) {
        const std::string_view before = segment.Text().substr(0, bytesLeft);
        count += CountChars(before);
        bytesLeft -= before.size();
    }
    return count;
}

std::size_t JmBTreeLineChars(const JmTextLineRec& line) {
    std::size_t count = 0;
    for (const JmSegment& segment : line.segments) {
        count += CountChars(segment.Text());
    }
    return count;
}

std::string JmTextFormatIndex(const JmTextIndexRec& index) {
    return Format("{}.{}", index.LineNumber() + 1, CharsBefore(index));
}

JmTextIndexRec JmTextForwardBytes(JmTextIndexRec index, std::size_t count) {
    index.byteOffset += count;
    while (index.byteOffset >= index.line->size) {
        JmTextLineRec* next = JmBTreeLineAfter(*index.line);
        if (!next) {
            return index.InLineAt(0);
        }
        index = {index.tree, next, index.byteOffset - index.line->size};
    }
    return index;
}

JmTextIndexRec JmTextForwardChars(JmTextIndexRec index, Wide count) {
    if (count < 0) {
        return JmTextBackChars(index, -count);
    }
    while (!ForwardInLine(index, count)) {
        JmTextLineRec* next = JmBTreeLineAfter(*index.line);
        if (!next) {
            return index.InLineAt(0);
        }
        index = {index.tree, next, 0};
    }
    return index;
}

JmTextIndexRec JmTextBackChars(JmTextIndexRec index, Wide count) {
    if (count < 0) {
        return JmTextForwardChars(index, -count);
    }
    BackInLine(index, count);
    while (count > 0 && index.LineNumber() > 0) {
        index = JmTextIndexAtByte(*index.tree, index.LineNumber() - 1, std::string::npos);
        BackInLine(index, --count);
    }
    return index;
}

JmTextIndexRec JmTextMarkIndex(JmBTree& tree, const Mark& mark) {
    JmTextIndexRec index{&tree, mark.line, mark.line->size};
    for (auto segment = mark.line->segments.rbegin(); segment->AsMark() != &mark; ++segment) {
        index.byteOffset -= segment->Size();
    }
    return index;
}

std::string GetText(const TextRange& range) {
    std::string text;
    if (!range.Empty()) {
        JmTextIndexRec from = range.first;
        for (; from.line != range.last.line; from = {from.tree, JmBTreeLineAfter(*from.line)}) {
            from.line->AppendTo(text, from.byteOffset);
        }
        from.line->AppendTo(text, from.byteOffset, range.last.byteOffset);
    }
    return text;
}

} // namespace jm
