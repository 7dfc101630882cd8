#include "text/row_starts.h"

#include "base/utf8.h"
#include "core/draw/display_encoding.h"
#include "text/layout.h"
#include "text/text_widget.h"

#include <algorithm>

namespace jm {

std::size_t RowStarts::CountUpTo(const JmTextWidget& text, const JmTextIndexRec& last) {
    if (line_ != last.line || displayEncoding_ != Jm_DisplayEncodingName()) {
        line_ = last.line;
        displayEncoding_ = Jm_DisplayEncodingName();
        rows_.assign(1, {});
    }
    if (rows_.back().start <= last.byteOffset) {
        const LineLayout layout(text, last);
        do {
            const auto [start, basis] = rows_.back();
            const JmTextDisplayLine row = layout.LayoutDLine(start);
            // A row also depends on the first character that did not fit.
            rows_.push_back(
                {row.EndOffset(), std::max(basis, start + row.bytesTried + longestChar)});
        } while (rows_.back().start <= last.byteOffset);
    }
    const auto below = std::ranges::upper_bound(rows_, last.byteOffset, {}, &Row::start);
    return static_cast<std::size_t>(below - rows_.begin());
}

void RowStarts::Check(const JmTextWidget& text, const JmTextIndexRec& last) {
    if (!checks_.Due(rows_.size())) {
        return;
    }
    RowStarts fresh;
    fresh.CountUpTo(text, last);
    const auto differing = std::ranges::mismatch(fresh.rows_, rows_, {}, &Row::start, &Row::start);
    if (differing.in1 != fresh.rows_.end()) {
        Panic("RowStarts found a row out of date");
    }
}

void RowStarts::ForgetFrom(const JmTextIndexRec& index) {
    if (index.line != line_) {
        Forget();
        return;
    }
    rows_.erase(std::ranges::upper_bound(rows_, index.byteOffset, {}, &Row::basis), rows_.end());
}

JmTextIndexRec IndexLinesAbove(JmTextWidget& text, JmTextIndexRec index, Wide distance) {
    RowStarts& starts = text.display.rowStarts;
    for (auto rows = static_cast<std::size_t>(std::max<Wide>(distance, 1));;) {
        const std::size_t count = starts.CountUpTo(text, index);
        if (JmBTreeSelfCheck) {
            starts.Check(text, index);
        }
        if (rows <= count) {
            return index.InLineAt(starts[count - rows]);
        }
        rows -= count;
        index.byteOffset = 0;
        if (index.LineNumber() == 0) {
            return index;
        }
        index = JmTextBackChars(index, 1);
    }
}

JmTextIndexRec IndexLinesBelow(const JmTextWidget& text, JmTextIndexRec index, Wide count) {
    for (JmTextIndexRec next = index; !next.AtEnd();
         next = {next.tree, JmBTreeLineAfter(*next.line)}) {
        const LineLayout layout(text, next);
        while (next.byteOffset < next.line->size) {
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
