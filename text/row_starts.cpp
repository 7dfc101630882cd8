/*
 * Finds row starts above and below an index by laying out lines, keeping the starts for the upward
 * walk. `CountUpTo` puts the line asked about at the front of `lines_`, and both `operator[]` and
 * `Check` read that front line, so they are good only right after it. `NoteChange` cuts the kept
 * starts back to those that a change cannot affect, and the next count resumes from there.
 */
#include "text/row_starts.h"

#include "base/utf8.h"
#include "core/draw/display_encoding.h"
#include "text/layout.h"
#include "text/text_widget.h"

#include <algorithm>

namespace jm {

std::size_t RowStarts::CountUpTo(const JmTextWidget& text, const JmTextIndexRec& last) {
    if (displayEncoding_ != Jm_DisplayEncodingName()) {
        displayEncoding_ = Jm_DisplayEncodingName();
        lines_.clear();
    }
    auto found = std::ranges::find(lines_, last.line, &Line::line);
    if (found == lines_.end()) {
        if (lines_.size() == linesKept) {
            lines_.pop_back();
        }
        // The one row starts at byte 0 with basis 0, which holds for any text. `rows` is thus
        // never empty, as `rows.back()` requires.
        lines_.push_back({last.line, {{}}});
        found = lines_.end() - 1;
    }
    std::rotate(lines_.begin(), found, found + 1);
    std::vector<Row>& rows = lines_.front().rows;
    // Rows are added until one starts past `last`. With starts 0, 10 and 20, byte 12 is covered,
    // and the search below gives 2 rows.
    if (rows.back().start <= last.byteOffset) {
        const LineLayout layout(text, last);
        do {
            const auto [start, basis] = rows.back();
            // The maximum keeps the bases in ascending order, which the binary search in
            // `NoteChange` needs.
            const JmTextDisplayLine row = layout.LayoutDLine(start);
            // A row also depends on the first character that did not fit.
            rows.push_back(
                {row.EndOffset(), std::max(basis, start + row.bytesTried + longestChar)});
        } while (rows.back().start <= last.byteOffset);
    }
    const auto below = std::ranges::upper_bound(rows, last.byteOffset, {}, &Row::start);
    return static_cast<std::size_t>(below - rows.begin());
}

void RowStarts::Check(const JmTextWidget& text, const JmTextIndexRec& last) {
    const std::vector<Row>& rows = lines_.front().rows;
    if (!checks_.Due(rows.size())) {
        return;
    }
    RowStarts fresh;
    fresh.CountUpTo(text, last);
    const std::vector<Row>& freshRows = fresh.lines_.front().rows;
    // The kept rows may reach further down than `last`, so the fresh ones need only match their
    // beginning.
    if (std::ranges::mismatch(freshRows, rows, {}, &Row::start, &Row::start).in1 !=
        freshRows.end()) {
        Panic("RowStarts found a row out of date");
    }
}

void RowStarts::NoteChange(const TextRange& range) {
    const bool joins = range.first.line != range.last.line;
    // Line numbers are looked up only for a range that spans lines; a change within one line has
    // no use for them.
    const int first = joins ? range.first.LineNumber() : 0;
    const int final = joins ? range.last.LineNumber() : 0;
    std::erase_if(lines_, [&](Line& kept) {
        if (kept.line == range.first.line) {
            // A basis of 25 covers bytes 0 to 24, so a change at byte 25 leaves that row and drops
            // those with a larger basis.
            kept.rows.erase(
                std::ranges::upper_bound(kept.rows, range.first.byteOffset, {}, &Row::basis),
                kept.rows.end());
            return kept.rows.empty();
        }
        if (!joins) {
            return false;
        }
        const int number = JmBTreeLineIndex(*kept.line);
        // These lines may be removed by the change, which would leave `kept.line` dangling.
        return number > first && number <= final;
    });
}

std::vector<JmTextLineRec*> RowStarts::Lines() const {
    std::vector<JmTextLineRec*> lines;
    for (const Line& kept : lines_) {
        lines.push_back(kept.line);
    }
    return lines;
}

JmTextIndexRec IndexLinesAbove(JmTextWidget& text, JmTextIndexRec index, Wide distance) {
    RowStarts& starts = text.display.rowStarts;
    for (auto rows = static_cast<std::size_t>(std::max<Wide>(distance, 1));;) {
        const std::size_t count = starts.CountUpTo(text, index);
        if (JmBTreeSelfCheck) {
            starts.Check(text, index);
        }
        if (rows <= count) {
            // For 5 rows from the second row of a line, that line gives 2 and 3 remain. If the
            // line above has 4 rows, the answer is `starts[1]`, its second.
            return index.InLineAt(starts[count - rows]);
        }
        rows -= count;
        // From byte 0, `ByteBefore` steps into the line above, and on the first line this is the
        // start of the text.
        index.byteOffset = 0;
        if (index.LineNumber() == 0) {
            return index;
        }
        index = ByteBefore(index);
    }
}

JmTextIndexRec ByteBefore(const JmTextIndexRec& index) {
    if (index.byteOffset > 0) {
        return index.InLineAt(index.byteOffset - 1);
    }
    const int line = index.LineNumber();
    return line == 0 ? index : JmTextIndexAtByte(*index.tree, line - 1, std::string::npos);
}

JmTextIndexRec IndexLinesBelow(const JmTextWidget& text, JmTextIndexRec index, Wide count) {
    for (JmTextIndexRec next = index; !next.AtEnd();
         next = {next.tree, JmBTreeLineAfter(*next.line)}) {
        const LineLayout layout(text, next);
        while (next.byteOffset < next.line->size) {
            // Remembers the latest row start, so that running out of text gives the last row. A
            // count of 0 gives the index itself.
            index = next;
            if (count-- <= 0) {
                return index;
            }
            next.byteOffset = layout.LayoutDLine(next.byteOffset).EndOffset();
        }
    }
    return index;
}

} // namespace jm
