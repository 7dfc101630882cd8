#include "widgets/row_widget.h"

namespace jm {

ViewFractions ViewSpan::Fractions() const {
    if (total == 0) {
        return {};
    }
    const double whole = total;
    return {first / whole, std::min(static_cast<double>(End()) / whole, 1.0)};
}

Wide ViewSpan::Target(const ScrollRequest& request, Axis axis, double rounding) const {
    if (request.kind == JM_VIEW_MOVETO) {
        return Saturate(total * request.fraction + rounding);
    }
    // Two rows of a page stay in view.
    const int page = axis == Axis::x ? length : std::max(length - 2, 1);
    return first + Wide{request.count} * (request.kind == JM_VIEW_PAGES ? page : 1);
}

Style RowWidget::RowStyle(bool isActive, bool isSelected) const {
    if (!isActive || !IsFocused()) {
        return isSelected ? select : normal;
    }
    Style style = active;
    if (isSelected) {
        style.attributes.Set(select.attributes);
    }
    return style;
}

void RowWidget::ReportChangedViews(std::string_view kind) {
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
