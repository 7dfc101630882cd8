// One row of text with an underlined character, and the widgets that are built round one.
#pragma once

#include "core/draw/text.h"
#include "core/widget/state.h"
#include "widgets/text_variable.h"

namespace jm {

/// No label asks for more columns.
inline constexpr int widestLabel = 100000;

inline constexpr MeasureFlags labelFlags{JM_MEASURE_NEWLINES, JM_MEASURE_NO_TABS};

struct Underline {
    int index = -1; ///< of the character; negative for none
    Style style;    ///< its background is not used
};

/// Draws in the window's present style. Only the normal state shows the underline.
void DrawLabel(JmWindowRec& window, std::string_view text, Point at, State state,
               Underline underline);

/// The base of the button family and the menubutton.
class LabelWidget : public Widget {
public:
    using Widget::Widget;

    std::string text;
    TextVariable textVariable{*this, text, [this](std::string value) {
                                  text = std::move(value);
                                  RequestSize();
                                  ScheduleRedisplay();
                              }};
    StateOption state;
    Style active;
    Style disabled;
    int underline = -1;
    Style underlined;
    Size size; ///< without the indicator; the text decides where this is not positive
    Anchor anchor = Anchor::center;

protected:
    void Configured() override;
    void Display() final;

    /// The columns that the indicator adds to the width.
    [[nodiscard]] virtual int IndicatorWidth() const = 0;

    /// Where the text starts, given how it is aligned and the columns that it leaves free.
    [[nodiscard]] virtual int TextColumn(Alignment alignment, int spare) const = 0;

    /// Comes after the text, which covers `textArea` in this `style`.
    virtual void DrawIndicator(Rect textArea, Style style) = 0;

private:
    void RequestSize();
};

} // namespace jm
