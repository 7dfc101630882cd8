#include "text/index.h"

#include "base/utf8.h"
#include "tcl/error.h"

#include <algorithm>

namespace jm {
namespace {

/// The known place of the tree, which becomes the start of the line if it was in another.
KnownPlace& KnownIn(const JmTextIndexRec& index) {
    auto& known = index.tree->known;
    if (known.line != index.line) {
        known = {index.line, {}};
    }
    return known.place;
}

/// The first segment that holds bytes, that of a line's first byte.
std::size_t HeadSegment(const Segments& segments) {
    std::size_t segment = 0;
    while (segments[segment].Size() == 0) {
        ++segment;
    }
    return segment;
}

/// Moves the known place to the end of the segment before its own.
void StepBack(KnownPlace& known, const Segments& segments) {
    const JmSegment& segment = segments[--known.segment];
    if (const Toggle* toggle = segment.AsToggle()) {
        FlipTag(known.flipped, toggle->tag);
    }
    known.offset = segment.Size();
}

/// Moves the known place to the start of the segment after its own.
void StepForward(KnownPlace& known, const Segments& segments) {
    if (const Toggle* toggle = segments[known.segment].AsToggle()) {
        FlipTag(known.flipped, toggle->tag);
    }
    ++known.segment;
    known.offset = 0;
}

/// Moves the known place forward or back to the byte at an index, which starts a character.
const KnownPlace& SeekByte(const JmTextIndexRec& index) {
    const JmTextLineRec& line = *index.line;
    const std::size_t byteOffset = index.byteOffset;
    KnownPlace& known = KnownIn(index);
    if (byteOffset < (known.byteOffset > byteOffset ? known.byteOffset - byteOffset
                                                    : byteOffset - known.byteOffset)) {
        known = {};
    }
    const Segments& segments = line.segments;
    while (known.byteOffset > byteOffset) {
        if (known.offset == 0) {
            StepBack(known, segments);
            continue;
        }
        const std::size_t step = std::min(known.offset, known.byteOffset - byteOffset);
        known.offset -= step;
        known.byteOffset -= step;
        known.chars -= CountChars(segments[known.segment].Text().substr(known.offset, step));
    }
    while (true) {
        const std::string_view text = segments[known.segment].Text();
        const std::size_t step =
            std::min(text.size() - known.offset, byteOffset - known.byteOffset);
        known.chars += CountChars(text.substr(known.offset, step));
        known.offset += step;
        known.byteOffset += step;
        if (known.offset < text.size()) {
            return known;
        }
        StepForward(known, segments);
    }
}

/// Moves the known place back by a character.
void StepBackChar(KnownPlace& known, const Segments& segments) {
    while (known.offset == 0) {
        StepBack(known, segments);
    }
    const std::size_t previous = PreviousChar(segments[known.segment].Text(), known.offset);
    known.byteOffset -= known.offset - previous;
    known.offset = previous;
    --known.chars;
}

/// Moves a known place within its segment to the character that holds a byte of that segment, if
/// that counts no more than a step past the rest of the segment would: a look far into a long
/// run leaves the place where it was.
void SeekWithin(const Segments& segments, std::size_t byteOffset, KnownPlace& known) {
    const std::string_view text = segments[known.segment].Text();
    const std::size_t within = byteOffset - (known.byteOffset - known.offset);
    if (within > known.offset && within - known.offset > text.size() - within) {
        return;
    }
    const std::size_t end = NextCharBoundary(text, within);
    const std::size_t start = end == within ? end : PreviousChar(text, end);
    if (start < known.offset) {
        known.chars -= CountChars(text.substr(start, known.offset - start));
    } else {
        known.chars += CountChars(text.substr(known.offset, start - known.offset));
    }
    known.byteOffset = known.byteOffset - known.offset + start;
    known.offset = start;
}

/// Moves a known place to the character that holds a byte, which need not start one.
void SeekSegment(const Segments& segments, std::size_t byteOffset, KnownPlace& known) {
    if (byteOffset < (known.byteOffset > byteOffset ? known.byteOffset - byteOffset
                                                    : byteOffset - known.byteOffset)) {
        known = {};
    }
    while (known.byteOffset - known.offset > byteOffset) { // from a segment that starts after it
        known.chars -= CountChars(segments[known.segment].Text().substr(0, known.offset));
        known.byteOffset -= known.offset;
        StepBack(known, segments);
    }
    while (true) {
        const std::string_view text = segments[known.segment].Text();
        if (byteOffset < known.byteOffset - known.offset + text.size()) {
            SeekWithin(segments, byteOffset, known);
            return;
        }
        known.chars += CountChars(text.substr(known.offset));
        known.byteOffset += text.size() - known.offset;
        StepForward(known, segments);
    }
}

/// Moves the known place forward or back to a character of the index's line, or to its newline if
/// the line has no such character. Says whether it has the character.
bool SeekChar(const JmTextIndexRec& index, std::size_t chars) {
    const JmTextLineRec& line = *index.line;
    KnownPlace& known = KnownIn(index);
    if (chars < 4 * (known.chars - std::min(known.chars, chars))) { // stepping back is slower
        known = {};
    }
    const Segments& segments = line.segments;
    while (known.chars > chars) {
        StepBackChar(known, segments);
    }
    while (true) {
        const std::string_view text = segments[known.segment].Text();
        const auto [bytes, count] = OffsetAndCount(text.substr(known.offset), chars - known.chars);
        known.chars += count;
        known.offset += bytes;
        known.byteOffset += bytes;
        if (known.offset < text.size()) {
            return true;
        }
        if (known.byteOffset == line.size) { // past the newline
            known.offset = PreviousChar(text, known.offset);
            known.byteOffset -= text.size() - known.offset;
            --known.chars;
            return false;
        }
        StepForward(known, segments);
    }
}

/// Moves an index forward by at most `count` characters, which it counts down. Says whether it is
/// still within its line.
bool ForwardInLine(JmTextIndexRec& index, Wide& count) {
    if (count <= 0) { // nowhere to go, so the known place stays where it may serve
        count = 0;
        return true;
    }
    // A line's start is known without looking, and the known place may be where the count ends.
    const std::size_t from = index.byteOffset == 0 ? 0 : SeekByte(index).chars;
    const bool within = SeekChar(index, from + static_cast<std::size_t>(count));
    const KnownPlace& known = index.tree->known.place;
    if (!within) {
        count -= static_cast<Wide>(known.chars + 1 - from);
        index.byteOffset = index.line->size;
        return false;
    }
    count = 0;
    index.byteOffset = known.byteOffset;
    return true;
}

/// Moves an index back by at most `count` characters, which it counts down, within its line.
void BackInLine(JmTextIndexRec& index, Wide& count) {
    const std::size_t from = SeekByte(index).chars;
    const std::size_t back = std::min(from, static_cast<std::size_t>(std::max<Wide>(count, 0)));
    SeekChar(index, from - back);
    count -= static_cast<Wide>(back);
    index.byteOffset = index.tree->known.place.byteOffset;
}

/// Adds the bytes of the index's line from it up to byte `last` to `result`, starting from the
/// segment that holds the first of them rather than from the start of the line.
void AppendLine(std::string& result, const JmTextIndexRec& from, std::size_t last) {
    if (from.byteOffset >= last) {
        return;
    }
    const auto [segment, offset] = JmTextSegAtIndex(from);
    from.line->AppendTo(result, from.byteOffset, last, segment, from.byteOffset - offset);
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
    if (index.byteOffset >= index.line->size) {
        Panic("JmTextSegAtIndex reached end of line!");
    }
    if (index.byteOffset == 0) { // which the display asks about every line, sparing the known place
        return {HeadSegment(index.line->segments), 0};
    }
    if (index.byteOffset == index.line->size - 1) { // the newline, which ends the last run
        return {index.line->segments.size() - 1, index.line->segments.back().Size() - 1};
    }
    // What an edit under way has changed lies after the known place, which must stay before it.
    KnownPlace held;
    KnownPlace* known = &held;
    if (!index.tree->known.held) {
        known = &KnownIn(index);
    } else if (index.tree->known.line == index.line) {
        held = index.tree->known.place;
    }
    SeekSegment(index.line->segments, index.byteOffset, *known);
    return {known->segment, index.byteOffset - (known->byteOffset - known->offset)};
}

std::size_t CharsBefore(const JmTextIndexRec& index) {
    const JmTextLineRec& line = *index.line;
    if (index.byteOffset >= line.size) { // where a line's rows end
        return SeekByte(index.InLineAt(line.size - 1)).chars + 1;
    }
    return SeekByte(index).chars;
}

TagSet FlippedBefore(const JmTextIndexRec& index) {
    if (index.byteOffset > 0) {
        return SeekByte(index).flipped;
    }
    TagSet flipped;
    const Segments& segments = index.line->segments;
    for (std::size_t segment = 0, head = HeadSegment(segments); segment < head; ++segment) {
        if (const Toggle* toggle = segments[segment].AsToggle()) {
            FlipTag(flipped, toggle->tag);
        }
    }
    return flipped;
}

void KeepKnownBefore(const JmTextIndexRec& index) {
    if (index.tree->known.line != index.line) {
        return;
    }
    KnownPlace& known = index.tree->known.place;
    if (known.byteOffset >= index.byteOffset && index.byteOffset == 0) {
        known = {};
    } else if (known.byteOffset >= index.byteOffset) {
        SeekSegment(index.line->segments, index.byteOffset - 1, known);
    }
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
    // Looked for on both sides of the known place at once, which is near it as often as not.
    const Segments& segments = mark.line->segments;
    const KnownPlace& known = KnownIn({&tree, mark.line});
    std::size_t after = known.segment;
    std::size_t afterStart = known.byteOffset - known.offset;
    std::size_t before = known.segment;
    std::size_t beforeStart = afterStart;
    while (after < segments.size() || before > 0) {
        if (after < segments.size()) {
            if (segments[after].AsMark() == &mark) {
                return {&tree, mark.line, afterStart};
            }
            afterStart += segments[after++].Size();
        }
        if (before > 0) {
            beforeStart -= segments[--before].Size();
            if (segments[before].AsMark() == &mark) {
                return {&tree, mark.line, beforeStart};
            }
        }
    }
    Panic("JmTextMarkIndex couldn't find mark in its line");
}

std::string GetText(const TextRange& range) {
    std::string text;
    if (!range.Empty()) {
        JmTextIndexRec from = range.first;
        for (; from.line != range.last.line; from = {from.tree, JmBTreeLineAfter(*from.line)}) {
            AppendLine(text, from, from.line->size);
        }
        AppendLine(text, from, range.last.byteOffset);
    }
    return text;
}

} // namespace jm
