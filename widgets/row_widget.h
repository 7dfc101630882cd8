// What the listbox and the tree share: rows that can be active or selected, and a view of them.
#pragma once

#include "core/draw/text.h"
#include "core/widget/scrolling.h"
#include "core/widget/standard_options.h"

namespace jm {

class RowWidget : public Widget {
public:
    using Widget::Widget;

    [[nodiscard]] virtual ViewSpan View(Axis axis) = 0;

    Style active;
    Style select;
    Size size; ///< -width and -height
    std::string xScrollCommand;
    std::string yScrollCommand;
    PerAxis<bool> viewChanged; ///< since its scroll command was last told

protected:
    /// Whatever its text holds, a row stays one row.
    static constexpr MeasureFlags rowFlags{JM_MEASURE_NEWLINES, JM_MEASURE_NO_TABS};

    [[nodiscard]] Style RowStyle(bool isActive, bool isSelected) const;

    /// Runs the scroll commands of the views that changed, for a widget of this `kind`. What
    /// a command itself changes is not reported to it, or it could be called for ever.
    void ReportChangedViews(std::string_view kind);

    void FocusChanged() override { ScheduleRedisplay(); }

private:
    bool reporting_ = false;
};

namespace option {

// A selected row is only bold, so that it differs from the active one.

template <class Rec>
constexpr JmOptionSpec<Rec> rowSelectAttributes = selectAttributes<Rec>.WithDefault("bold");

template <class Rec>
constexpr JmOptionSpec<Rec> rowSelectBackground = selectBackground<Rec>.WithDefault("black");

template <class Rec>
constexpr JmOptionSpec<Rec> rowSelectForeground = selectForeground<Rec>.WithDefault("white");

} // namespace option

} // namespace jm
