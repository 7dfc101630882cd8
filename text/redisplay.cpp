/*
 * Holds the window's rows as a cache that changes only ever shrink and that is refilled on demand.
 * The note functions discard rows and mark the view out of date, and they read the tree as it
 * stands, so they go before the change. `UpdateDisplayInfo` then fills the gaps from the top
 * index, settles the horizontal offset and lays out the columns in view. `TextIdleRedisplay`
 * starts with that step and paints the rows whose `drawnRow` is not the place they now have.
 * Resetting `drawnRow` thus forces a repaint without a new layout.
 */
#include "text/redisplay.h"

#include "core/draw/paint.h"
#include "text/layout.h"
#include "text/tag_search.h"
#include "text/text_widget.h"

#include <algorithm>
#include <utility>

namespace jm {
namespace {

/// The first row that ends after an index.
DisplayLines::iterator FindDLine(DisplayLines& lines, const JmTextIndexRec& index) {
    // The binary search needs the rows in text order. A row's end is not part of it: with rows
    // 0-10 and 10-20 of a line, byte 10 finds the second. Past the last row it gives the end, and
    // above the first row it gives the first.
    return std::ranges::partition_point(lines, [&index](const JmTextDisplayLine& line) {
        return line.index.InLineAt(line.EndOffset()) <= index;
    });
}

void DiscardDisplayLines(DisplayLines& lines, DisplayLines::iterator first,
                         DisplayLines::iterator stop) {
    // `stop` can come before `first`, and erasing a reversed range is undefined, so that case
    // erases nothing.
    lines.erase(first, std::max(first, stop));
}

/// The first character of a range that carries the tag, or that lacks it; none if there is none.
std::optional<JmTextIndexRec> FindTagChange(const TextRange& range, const JmTextTagRec& tag,
                                            bool withTag) {
    if (JmBTreeIsTagged(range.first, tag) == withTag) {
        return range.first;
    }
    // The first character is in the opposite state, so the next toggle is where the wanted state
    // begins.
    JmTagSearch search = JmBTreeBeginTagSearch(range, tag);
    return JmBTreeNextTag(search) ? std::optional(search.index) : std::nullopt;
}

/// Only the kept rows of lines on which the tag comes or goes are forgotten, so that the cursor's
/// removal of a selection that it does not have costs no counting again.
void NoteTagChangeOfRows(RowStarts& starts, const TextRange& range, const JmTextTagRec& tag,
                         bool withTag) {
    // `Lines` gives a copy, which stays good while `NoteChange` edits the kept lines. The range is
    // cut to one line at a time because `NoteChange` takes one that spans lines for a possible
    // join and would drop the lines after the first.
    for (JmTextLineRec* line : starts.Lines()) {
        const TextRange within{
            std::max(range.first, JmTextIndexRec{range.first.tree, line, 0}),
            std::min(range.last, JmTextIndexRec{range.first.tree, line, line->size})};
        if (within.first >= within.last) {
            continue;
        }
        if (const auto change = FindTagChange(within, tag, withTag)) {
            // An empty range at the first change is enough: every row start that depends on bytes
            // beyond it is dropped.
            starts.NoteChange({*change, *change});
        }
    }
}

void ForgetDrawing(DisplayLines& lines) {
    for (JmTextDisplayLine& line : lines) {
        line.drawnRow.reset();
    }
}

/// Makes the rows from the top index down, keeping those that still start at the same character.
void FillRows(JmTextWidget& text) {
    JmTextDisplayInfo& display = text.display;
    // Kept rows are moved across and bring their `drawnRow` along, so one that stays in place is
    // not painted again. The rest are destroyed with `old`.
    DisplayLines old = std::exchange(display.lines, {});
    std::optional<LineLayout> layout;
    JmTextIndexRec index = text.topIndex;
    while (std::ssize(display.lines) < display.area.height && !index.AtEnd()) {
        if (const auto kept = std::ranges::find(old, index, &JmTextDisplayLine::index);
            kept != old.end()) {
            display.lines.push_back(std::move(*kept));
        } else {
            // One layout serves successive rows of a line, so its runs and tags are not read anew
            // for each row.
            if (!layout || layout->Line() != index.line) {
                layout.emplace(text, index);
            }
            display.lines.push_back(layout->LayoutDLine(index.byteOffset));
            if (JmTextLayoutTrace) {
                display.relaidOut.push_back(JmTextFormatIndex(index));
            }
        }
        index = JmTextForwardBytes(index, display.lines.back().byteCount);
    }
}

void ShowLastWindowful(JmTextWidget& text) {
    std::vector<std::string>& trace = text.display.relaidOut;
    // Entries from before this call keep their order; only those added by the fill below are
    // reversed.
    const auto traced = std::ssize(trace);
    // The last row counts as one of the `height` rows, so it lands at the bottom of the window.
    text.topIndex = IndexLinesAbove(text, BeforeEnd(TextEnd(text.tree)), text.display.area.height);
    FillRows(text);
    std::reverse(trace.begin() + traced, trace.end()); // listed as they scroll in, from below
}

void ApplyOffset(JmTextDisplayInfo& display) {
    display.widest = 0;
    for (const JmTextDisplayLine& line : display.lines) {
        display.widest = std::max(display.widest, line.Length());
    }
    // The column after the longest row can be shown, since the cursor may stand there.
    const Wide hidden = Wide{display.widest} - display.area.width;
    // With a longest row of 100 columns in a window of 80, `hidden` is 20 and the offset may reach
    // 21, which shows columns 21 to 100, the last being the one after the text. If all rows fit,
    // the offset is 0.
    display.requestedOffset = Confine(display.requestedOffset, 0, hidden > 0 ? hidden + 1 : 0);
    // The exchange gives the old offset. When it differs, every row has shifted sideways and must
    // be painted again, though its layout holds.
    if (std::exchange(display.offset, display.requestedOffset) != display.requestedOffset) {
        ForgetDrawing(display.lines);
    }
}

std::optional<Point> FindCursor(JmTextWidget& text) {
    const JmTextIndexRec index = JmTextMarkIndex(text.tree, text.insertMark);
    // `FindRow` brings the rows up to date first, so the row number and the offset used below are
    // current.
    const std::optional<int> row = FindRow(text, index);
    if (!row) {
        return std::nullopt;
    }
    const Point cell{FindCharBox(text, text.display.LineInRow(*row), index).x, *row};
    // The x is negative when the cursor's column is scrolled off to the left.
    return cell - Point{text.display.offset, 0};
}

} // namespace

void NoteViewChange(JmTextWidget& text) {
    text.display.outOfDate = true;
    text.ScheduleReport();
}

void JmTextNoteChange(JmTextWidget& text, const TextRange& range) {
    text.display.rowStarts.NoteChange(range);
    text.display.columns.NoteChange(range);
    JmTextNoteRedraw(text, range);
}

void JmTextNoteRedraw(JmTextWidget& text, const TextRange& range) {
    DisplayLines& lines = text.display.lines;
    // Goes by whole lines: byte 0 finds the line's first row in view, and `npos` lies past all its
    // rows, so the second search stops at the first row of the next line.
    DiscardDisplayLines(lines, FindDLine(lines, range.first.InLineAt(0)),
                        FindDLine(lines, range.last.InLineAt(std::string::npos)));
    NoteViewChange(text);
}

void JmTextNoteTagChange(JmTextWidget& text, TextRange range, const JmTextTagRec& tag,
                         bool withTag) {
    // Comes before the early return, since row starts are also kept for lines out of view.
    NoteTagChangeOfRows(text.display.rowStarts, range, tag, withTag);
    DisplayLines& lines = text.display.lines;
    if (lines.empty()) {
        return;
    }
    range.first = std::max(range.first, lines.front().index);
    JmTagSearch search = JmBTreeBeginTagSearch(range, tag);
    // `range.last` stands for "no more toggles" and ends the loop. Toggles alternate, so from a
    // `start` in the wanted state the next one ends the stretch, and the one after that begins
    // another.
    const auto nextToggle = [&] { return JmBTreeNextTag(search) ? search.index : range.last; };

    JmTextIndexRec start =
        JmBTreeIsTagged(range.first, tag) == withTag ? range.first : nextToggle();
    for (; start < range.last; start = nextToggle()) {
        NoteViewChange(text);
        // A row also depends on the character after it, the first that did not fit.
        const auto first =
            FindDLine(lines, start.InLineAt(std::max<std::size_t>(start.byteOffset, 1) - 1));
        if (first == lines.end()) {
            return;
        }
        const JmTextIndexRec end = nextToggle();
        const auto last = FindDLine(lines, end);
        // The row found at `end` goes only if it begins before it. With rows 10-20 and 20-30, a
        // stretch 12-20 discards the first alone, and 12-21 both.
        DiscardDisplayLines(lines, first,
                            last != lines.end() && last->index < end ? last + 1 : last);
    }
}

void JmTextRelayoutAll(JmTextWidget& text) {
    JmTextDisplayInfo& display = text.display;
    display.lines.clear();
    display.rowStarts.Forget();
    display.columns.Forget();
    display.area = text.window.size.AtLeastOneCell();
    display.clearBelow = display.area.height;
    // The top index started a row under the old layout but may now fall inside one, so it moves
    // back to the start of its row. The kept starts must be forgotten by then, or they would
    // answer with the old rows. Byte 0 starts a row in any layout.
    if (text.topIndex.byteOffset > 0) {
        text.topIndex = IndexLinesAbove(text, text.topIndex, 0);
    }
    NoteViewChange(text);
}

void JmTextExposeRows(JmTextWidget& text) {
    ForgetDrawing(text.display.lines);
    text.display.clearBelow = text.display.area.height;
    text.ScheduleReport();
}

void UpdateDisplayInfo(JmTextWidget& text) {
    JmTextDisplayInfo& display = text.display;
    // Clearing the flag here makes repeated calls cheap, so callers can ask before each use of the
    // rows.
    if (!std::exchange(display.outOfDate, false)) {
        return;
    }
    FillRows(text);
    // The text ran out before the window was full although there is text above, so the view moves
    // back to end with the last row.
    if (std::ssize(display.lines) < display.area.height && text.topIndex != TextStart(text.tree)) {
        ShowLastWindowful(text);
    }
    // Settles `display.offset`, from which the columns to cover are worked out below.
    ApplyOffset(display);
    display.columns.Prune(display.lines);
    // Reading a line costs as much as its tags and marks, even when its rows show what they must.
    const Wide first = display.offset;
    const Wide last = first + display.area.width;
    for (JmTextDisplayLine& line : display.lines) {
        if (!line.Shows(first, last)) {
            LineLayout(text, line.index).Cover(line, first, last);
        }
    }
    display.reportsDue = true;
}

std::optional<int> FindRow(JmTextWidget& text, const JmTextIndexRec& index) {
    UpdateDisplayInfo(text);
    DisplayLines& lines = text.display.lines;
    const auto line = FindDLine(lines, index);
    // An index below the window finds no row. One above it finds the top row, which does not hold
    // it.
    if (line == lines.end() || !line->Holds(index)) {
        return std::nullopt;
    }
    return Saturate(line - lines.begin());
}

void WriteRelayoutTrace(JmTextWidget& text) {
    // The list is taken out first, so that rows laid out by a script that a write sets off go into
    // a fresh list, not the one being walked.
    for (const std::string& index : std::exchange(text.display.relaidOut, {})) {
        text.interp.TryAppendElement("jm_textRelayout", index);
    }
}

void TextIdleRedisplay(JmTextWidget& text) {
    JmTextDisplayInfo& display = text.display;
    UpdateDisplayInfo(text);
    Obj redrawn;
    int row = 0;
    for (JmTextDisplayLine& line : display.lines) {
        // An empty `drawnRow` equals no number, so new and forgotten rows are painted, as are
        // those that moved to another row.
        if (std::exchange(line.drawnRow, row) != row) {
            PaintDisplayLine(text.window, line, {-display.offset, row}, text.normal);
            if (JmTextLayoutTrace) {
                redrawn.Append(JmTextFormatIndex(line.index));
            }
        }
        ++row;
    }
    // If 10 rows were drawn before and 7 now, 10 > 7 and the window is blanked from row 7. If the
    // rows have grown in number, painting has already covered the old blank part.
    if (std::exchange(display.clearBelow, row) > row) {
        Jm_SetWindowAttributes(text.window, text.normal);
        Jm_BlankToWindowEnd(text.window, {0, row});
        redrawn.Append("eof");
    }
    Jm_ShowCursor(text.window, FindCursor(text));
    if (JmTextLayoutTrace) {
        // Done last, as setting the variable can run a script that changes the text and its rows.
        text.interp.TrySetVar("jm_textRedraw", redrawn);
    }
}

} // namespace jm
