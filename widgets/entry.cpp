/*
 * Keeps the cursor, selection, anchor and view of a one-row text valid while the text changes, and
 * draws the part in view. An edit first moves the indices, then publishes the text variable and,
 * if the widget survives that, confines the indices to the new length, lays the view out and
 * schedules a redraw. A value that comes from the variable skips the publishing. ReportView later
 * runs the scroll command if the view has changed.
 */
#include "widgets/entry.h"

#include "base/utf8.h"
#include "core/app.h"
#include "core/draw/paint.h"
#include "core/window/size_request.h"

namespace jm {

JmEntryRec::JmEntryRec(JmWindowRec& ownWindow) : Widget(ownWindow), text(ownWindow.app.encoding) {}

// The variable is taken or set even when the state is then refused, also at creation.
void JmEntryRec::Validate() {
    textVariable.Link();
    state.Validate({State::normal, State::disabled});
}

void JmEntryRec::Configured() {
    text.SetMask(FirstChars(show, 1));
    // An empty optional differs from every int, so the layout below requests its size again even
    // when the width is unchanged.
    wantedWidth_.reset();
    ViewChanged();
}

void JmEntryRec::EntryInsertText(int index, std::string_view inserted) {
    if (inserted.empty()) {
        return;
    }
    const int before = text.Length();
    text.Replace(index, index, inserted);
    const auto moveIf = [added = text.Length() - before](bool moves, int& position) {
        position += moves ? added : 0;
    };
    // Text put in at the start of the selection pushes it along, and at its end stays outside:
    // with 2 to 5 selected, one character at 2 gives 3 to 6, and one at 5 changes nothing. The
    // first end moves last, because the tests before it read its old value.
    moveIf(anchorIndex > index || (selection && selection->first >= index), anchorIndex);
    if (selection) {
        moveIf(selection->last > index || selection->first >= index, selection->last);
        moveIf(selection->first >= index, selection->first);
    }
    moveIf(leftIndex > index, leftIndex);
    moveIf(insertIndex >= index, insertIndex);
    TextEdited();
}

void JmEntryRec::EntryDeleteText(int first, int last) {
    if (last <= first) {
        return;
    }
    text.Replace(first, last, "");
    // A position before the range stays, one inside falls to `first`, and one behind moves by the
    // whole length: deleting 2 to 5 takes 1 to 1, 4 to 2 and 7 to 4.
    const auto move = [=](int& position) { position -= std::clamp(position, first, last) - first; };
    move(anchorIndex);
    move(leftIndex);
    move(insertIndex);
    if (selection) {
        move(selection->first);
        move(selection->last);
        if (selection->last <= selection->first) {
            selection.reset();
        }
    }
    TextEdited();
}

void JmEntryRec::EntrySetText(std::string value) {
    text.Assign(std::move(value));
    selection.reset();
    leftIndex = 0;
    insertIndex = text.Length();
    TextChanged();
}

// The variable comes first, so that its traces see the entry as laid out before the edit.
void JmEntryRec::TextEdited() {
    textVariable.Publish();
    // Traces of the variable can run scripts that destroy the entry.
    if (IsAlive()) {
        TextChanged();
    }
}

void JmEntryRec::TextChanged() {
    const auto confine = [this](int& position) { position = Confine(position, 0, text.Length()); };
    confine(anchorIndex);
    confine(leftIndex);
    confine(insertIndex);
    if (selection) {
        confine(selection->first);
        confine(selection->last);
    }
    ViewChanged();
}

void JmEntryRec::ViewChanged() {
    EntryLayout();
    viewChanged_ = true;
    ScheduleRedisplay();
}

void JmEntryRec::EntryLayout() {
    // How far the text goes on past the view matters only to a width that follows it.
    const int limit =
        width > 0 ? Saturate(Wide{text.ColumnOf(leftIndex)} + window.size.width) : maxInt;
    const int cursorCell = insertIndex == text.Length() ? 1 : 0;
    const int total = Saturate(Wide{text.WidthUpTo(limit)} + cursorCell);
    const int excess = total - window.size.width;
    if (excess < 0) {
        leftIndex = 0;
        leftColumn = Saturate(AlignedOffset(AlignmentOf(justify), -excess));
    } else {
        const int hidden = text.IndexAt(excess);
        // Stops the view from scrolling past the end. With 20 columns in a window of 8 the excess
        // is 12, so `leftIndex` is at most 12. If a wide character straddles column 12, the limit
        // is the character after it, so that the end stays in view.
        leftIndex = std::min(leftIndex, hidden + (text.ColumnOf(hidden) < excess ? 1 : 0));
        leftColumn = 0;
    }
    // Asking again at each resize would overrule, for ever, a manager of windows inside the entry.
    if (const int wanted = width > 0 ? width : total;
        std::exchange(wantedWidth_, wanted) != wanted) {
        Jm_RequestGeometry(window, {wanted, 1});
    }
}

ViewFractions JmEntryRec::EntryViewFractions() {
    if (text.Length() == 0) {
        return {};
    }
    const Measurement inView = Jm_MeasureString(
        window, text.ShownFrom(leftIndex),
        {.limit = window.size.width, .flags = {JM_MEASURE_ONE_OR_MORE, JM_MEASURE_NEWLINES}});
    const double length = text.Length();
    return {leftIndex / length, (leftIndex + Saturate(inView.chars)) / length};
}

void JmEntryRec::ReportView() {
    // The flag is cleared only while the window is mapped, so a change made before that is still
    // reported afterwards.
    if (window.IsMapped() && std::exchange(viewChanged_, false) && !xScrollCommand.empty()) {
        RunScrollCommand(*this, "entry", Axis::x, xScrollCommand, EntryViewFractions());
    }
}

void JmEntryRec::Display() {
    const Point at{leftColumn, window.size.height / 2};
    const DrawRules rules{TabOrigin(), JM_MEASURE_NEWLINES};
    Jm_BlankToWindowEnd(window);
    Jm_DrawString(window, text.ShownFrom(leftIndex), at, rules);
    DrawSelection(at, rules);

    const Point cursor{rules.tabOrigin + text.ColumnOf(std::max(insertIndex, leftIndex)), at.y};
    Jm_ShowCursor(window, state == State::normal ? std::optional(cursor) : std::nullopt);
}

void JmEntryRec::DrawSelection(Point at, DrawRules rules) {
    if (!selection) {
        return;
    }
    // Counted from the view, and drawn with the last one included: 2 to 7 seen from index 4 draws
    // characters 0 to 2.
    const int first = std::max(selection->first - leftIndex, 0);
    const int last = selection->last - leftIndex;
    if (first < last) {
        Jm_SetWindowAttributes(window, select);
        Jm_DrawStringRange(window, text.ShownFrom(leftIndex), at, rules,
                           {static_cast<std::size_t>(first), static_cast<std::size_t>(last - 1)});
        Jm_SetWindowAttributes(window, normal);
    }
}

} // namespace jm
