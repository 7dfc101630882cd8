/*
 * Sizes, places and draws one row of text for the widgets built on LabelWidget. Configuring links
 * the variable before it asks for a size, because linking can bring in another text. Display
 * measures what fits, draws that much, and then passes the area it covers to DrawIndicator.
 */
#include "widgets/label.h"

#include "core/draw/paint.h"
#include "core/window/size_request.h"

namespace jm {

void DrawLabel(JmWindowRec& window, std::string_view text, Point at, State state,
               Underline underline) {
    Jm_DrawString(window, text, at, {.flags = labelFlags});
    if (underline.index < 0 || state != State::normal) {
        return;
    }
    const Style style = window.style;
    const auto index = static_cast<std::size_t>(underline.index);
    // The underlined character keeps the background of the text around it.
    underline.style.background = style.background;
    Jm_SetWindowAttributes(window, underline.style);
    Jm_DrawStringRange(window, text, at, {.flags = labelFlags}, {index, index});
    Jm_SetWindowAttributes(window, style);
}

void LabelWidget::Configured() {
    textVariable.Link();
    RequestSize();
}

void LabelWidget::RequestSize() {
    const int width =
        size.width > 0
            ? size.width
            : Jm_MeasureString(window, text, {.limit = widestLabel, .flags = labelFlags}).x;
    // The indicator is added to a given width as well as to a measured one.
    Jm_RequestGeometry(window, {Saturate(Wide{width} + IndicatorWidth()), size.height});
}

void LabelWidget::Display() {
    const auto [width, height] = window.size;
    const Measurement fitting =
        Jm_MeasureString(window, text, {.limit = width, .flags = labelFlags});
    // The text takes one row, so a window 5 rows high has 4 to spare for the alignment.
    const Point at{TextColumn(AlignmentOf(anchor, Axis::x), width - fitting.x),
                   Saturate(AlignedOffset(AlignmentOf(anchor, Axis::y), height - 1))};
    const Style style = StateStyles{normal, active, disabled}.For(state.Value());
    Jm_SetWindowAttributes(window, style);
    Jm_BlankToWindowEnd(window);
    DrawLabel(window, std::string_view(text).substr(0, fitting.bytes), at, state.Value(),
              {underline, underlined});
    DrawIndicator({at, {fitting.x, 1}}, style);
}

} // namespace jm
