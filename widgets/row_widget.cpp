/*
 * Picks the style of a row and reports moved views to scripts.
 */
#include "widgets/row_widget.h"

namespace jm {

Style RowWidget::RowStyle(bool isActive, bool isSelected) const {
    if (!isActive || !IsFocused()) {
        // Without the focus, the active row looks like any other.
        return isSelected ? select : normal;
    }
    Style style = active;
    if (isSelected) {
        style.attributes.Set(select.attributes);
    }
    return style;
}

void RowWidget::ReportChangedViews(std::string_view kind) {
    // A scroll command that leads back here finds the flag set and returns.
    if (std::exchange(reporting_, true)) {
        return;
    }
    if (viewChanged.y) {
        RunScrollCommand(*this, kind, Axis::y, yScrollCommand, View(Axis::y).Fractions());
    }
    if (viewChanged.x) {
        RunScrollCommand(*this, kind, Axis::x, xScrollCommand, View(Axis::x).Fractions());
    }
    viewChanged = {};
    reporting_ = false;
}

} // namespace jm
