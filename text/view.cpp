/*
 * Moves the visible part of a text and reports where it is. Vertical moves work out the start of a
 * display row and end in ScrollTo, sideways moves end in ScrollSideways; both note the change of
 * view. Reports go the other way: they update the layout first, then turn its rows and columns
 * into fractions. ReportScrolling passes these to the scroll commands, but only when they differ
 * from those reported last.
 */
#include "text/view.h"

#include "tcl/parse.h"
#include "text/layout.h"
#include "text/row_starts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace jm {
namespace {

// The index must be the first of a display row; callers get it from the row measuring functions,
// or pass the start of a line.
void ScrollTo(JmTextWidget& text, const JmTextIndexRec& rowStart) {
    text.topIndex = rowStart;
    NoteViewChange(text);
}

void ScrollSideways(JmTextWidget& text, Wide offset) {
    // This is only the request: `display.offset`, which the calculations here read, is not changed
    // by it.
    text.display.requestedOffset = Saturate(offset);
    NoteViewChange(text);
}

/// Brings a row that is near the view to its edge, and any other that is outside to its middle.
void RevealRow(JmTextWidget& text, const JmTextIndexRec& index) {
    if (FindRow(text, index)) {
        return;
    }
    const int height = text.display.area.height;
    // With 24 rows, `near` is 8 and the middle distance 12. With 3 rows a third would be 1, which
    // reaches no further than the row itself, so 2 is used.
    const int near = std::max(height / 3, 2); // however small the window, the next row is near
    int distance = height / 2;
    if (index < text.topIndex) {
        distance = IndexLinesAbove(text, text.topIndex, near) <= index ? 0 : distance;
    } else if (IndexLinesAbove(text, index, near) <= text.display.lines.back().index) {
        // The distance counts the row of the index as well, so the full height makes that row the
        // last in view.
        distance = height;
    }
    ScrollTo(text, IndexLinesAbove(text, index, distance));
}

/// The same for the column of a character whose row is in view.
void RevealColumn(JmTextWidget& text, const JmTextIndexRec& index) {
    const std::optional<int> row = FindRow(text, index);
    const JmTextDisplayInfo& display = text.display;
    const int width = display.area.width;
    // If even the widest row is narrower than the window, no sideways move is needed.
    if (!row || display.widest < width) {
        return;
    }
    const CharBox box = FindCharBox(text, display.LineInRow(*row), index);
    const Wide centred = Wide{box.x} - width / 2;
    const Wide pastLeft = Wide{display.offset} - box.x;
    // How far the character's end lies beyond the right edge. With width 30, offset 0 and a
    // one-column character at 35, `pastLeft` is -35 and this is 6, within a third of the width, so
    // the new offset is 0 + 6 + 1 = 7. At column 60 it is 31, and the view is centred at offset
    // 45.
    const Wide pastRight = box.width - pastLeft - width;
    if (pastLeft > 0) {
        ScrollSideways(text, pastLeft <= width / 3 ? box.x : centred);
    } else if (pastRight >= 0) {
        ScrollSideways(text, pastRight <= width / 3 ? display.offset + pastRight + 1 : centred);
    }
}

void ScrollDisplayLines(JmTextWidget& text, Wide count) {
    // Going up starts from the byte before the top, which is in the row above, because that row
    // counts as the first: a count of -1 stops right there. The wide type lets any int be negated.
    ScrollTo(text, count < 0 ? IndexLinesAbove(text, ByteBefore(text.topIndex), -count)
                             : IndexLinesBelow(text, text.topIndex, count));
}

/// Every line counts for the same share of the text, and within it every character. The lines at
/// the edges of the view are laid out, so their characters are counted already.
double FractionAt(JmTextWidget& text, const JmTextIndexRec& index) {
    const ColumnMap& columns = text.display.columns.Of(text.window, index);
    const double withinLine =
        static_cast<double>(columns.CharsBefore(index)) / static_cast<double>(columns.Chars());
    return (index.LineNumber() + withinLine) / JmBTreeLineCount(*index.tree);
}

JmTextIndexRec IndexAtFraction(JmBTree& tree, double fraction) {
    const double position = std::clamp(fraction, 0.0, 1.0) * JmBTreeLineCount(tree);
    const int line = Saturate(position);
    const JmTextIndexRec start = JmTextIndexAtByte(tree, line, 0);
    const auto chars = static_cast<double>(JmBTreeLineChars(*start.line));
    return JmTextForwardChars(start, std::llround((position - line) * chars));
}

ViewSpan ColumnsInView(JmTextWidget& text) {
    UpdateDisplayInfo(text);
    return {text.display.widest, text.display.offset, text.display.area.width};
}

ViewFractions ReportXView(JmTextWidget& text) {
    return ColumnsInView(text).Fractions();
}

// The second fraction is taken at the end of the last row laid out, so there must be at least one
// row after the update.
ViewFractions ReportYView(JmTextWidget& text) {
    UpdateDisplayInfo(text);
    const JmTextDisplayLine& last = text.display.lines.back();
    return {FractionAt(text, text.topIndex),
            FractionAt(text, last.index.InLineAt(last.EndOffset()))};
}

void ReportAxis(JmTextWidget& text, Axis axis, std::string_view command) {
    if (command.empty()) {
        return;
    }
    const ViewFractions view = axis == Axis::x ? ReportXView(text) : ReportYView(text);
    // The new view is stored before the script runs, so a report made from within the script
    // compares with it.
    if (std::exchange(text.display.reported[axis], view) != view) {
        RunScrollCommand(text, "text", axis, command, view);
    }
}

void ScrollVertically(JmTextWidget& text, const ScrollRequest& request) {
    const Wide page = text.display.area.height - pageOverlap;
    if (request.kind == JM_VIEW_MOVETO) {
        JmTextSetTop(text, IndexAtFraction(text.tree, request.fraction));
    } else if (request.kind == JM_VIEW_UNITS) {
        ScrollDisplayLines(text, request.count);
    } else {
        // In a window no taller than the overlap a page would be zero or negative and stop or
        // reverse the move, so it becomes one row in the direction asked: a count of -3 moves by
        // -1.
        ScrollDisplayLines(text,
                           page > 0 ? request.count * page : std::clamp(request.count, -1, 1));
    }
}

/// The forms of yview that name a line by its number from 0, or an index.
void YviewPosition(JmTextWidget& text, const Obj& word, bool pickPlace) {
    // Tried before the index forms, so a plain "3" is the fourth line. A line number goes to the
    // top even with -pickplace.
    if (const auto line = TryParseInt(word)) {
        JmTextSetTop(text, JmTextIndexAtByte(text.tree, *line, 0));
    } else if (pickPlace) {
        RevealRow(text, BeforeEnd(text.Index(word.Text())));
    } else {
        JmTextSetTop(text, text.Index(word.Text()));
    }
}

} // namespace

void JmTextSetTop(JmTextWidget& text, const JmTextIndexRec& index) {
    const JmTextIndexRec shown = BeforeEnd(index);
    // Byte 0 of a line always starts a row. Any other byte may be in the middle of a wrapped one,
    // and a distance of 0 finds where that row begins.
    ScrollTo(text, shown.byteOffset == 0 ? shown : IndexLinesAbove(text, shown, 0));
}

void ReportScrolling(JmTextWidget& text) {
    // Cleared before the commands run, so that a report they make due again is not lost.
    if (std::exchange(text.display.reportsDue, false)) {
        ReportAxis(text, Axis::y, text.yScrollCommand);
        ReportAxis(text, Axis::x, text.xScrollCommand);
    }
}

void JmTextSeeOp(JmTextWidget& text, Args args) {
    const JmTextIndexRec index = BeforeEnd(text.Index(args[0]));
    // The row goes first, since RevealColumn does nothing for a character whose row is not in
    // view.
    RevealRow(text, index);
    RevealColumn(text, index);
}

Obj JmTextXviewOp(JmTextWidget& text, Args args) {
    if (args.Empty()) {
        return ReportXView(text).Text();
    }
    const ViewSpan view = ColumnsInView(text);
    ScrollSideways(text, view.Target(Jm_ParseScrollArgs(args)));
    return {};
}

Obj JmTextYviewOp(JmTextWidget& text, Args args) {
    if (args.Empty()) {
        return ReportYView(text).Text();
    }
    // The moves below read the rows and the height of the layout, so it must be current.
    UpdateDisplayInfo(text);
    if (Abbreviates(args[0], "-pickplace", 2)) {
        args.Expect({2, 2}, "yview -pickplace lineNum|index");
        YviewPosition(text, args.Value(1), true);
    } else if (args.Count() == 1) {
        YviewPosition(text, args.Value(0), false);
    } else {
        ScrollVertically(text, Jm_ParseScrollArgs(args));
    }
    return {};
}

} // namespace jm
