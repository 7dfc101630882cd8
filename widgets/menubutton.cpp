// The menubutton: a label that keeps the name of a menu, for scripts to post.

#include "core/draw/paint.h"
#include "widgets/commands.h"
#include "widgets/label.h"
#include "widgets/label_options.h"

namespace jm {
namespace {

// Adds the name of a menu and an optional indicator to the label. IndicatorWidth, TextColumn and
// DrawIndicator all follow indicatorOn, so switching it off also gives the text its cells back.
struct JmMenubuttonRec final : LabelWidget {
    using LabelWidget::LabelWidget;

    BoundOptions Options() override;
    Obj Invoke(Args args) override { return RunCgetOrConfigure(*this, args); }
    void Validate() override { state.Validate(); }
    [[nodiscard]] int IndicatorWidth() const override { return indicatorOn ? 2 : 0; }
    [[nodiscard]] int TextColumn(Alignment alignment, int spare) const override;
    void DrawIndicator(Rect textArea, Style style) override;

    std::string menu; ///< only kept for scripts
    bool indicatorOn = false;
    Color indicatorColor = Color::red;
};

using Rec = JmMenubuttonRec;

// -width and -height write to the size inherited from the label.
constexpr JmOptionSpec<Rec> options[] = {
    option::activeAttributes<Rec>,
    option::attributes<Rec>,
    option::activeBackground<Rec>,
    option::activeForeground<Rec>,
    option::anchor<Rec>,
    option::background<Rec>,
    option::bg<Rec>,
    option::disabledAttributes<Rec>,
    option::disabledBackground<Rec>.WithDefault({"white", "black"}),
    option::disabledForeground<Rec>.WithDefault({"black", "white"}),
    option::fg<Rec>,
    option::foreground<Rec>,
    {"-height", "height", "Height", "0", coordField<&Rec::size, &Size::height>},
    {"-indicatorforeground",
     "indicatorForeground",
     "Foreground",
     {"red", "white"},
     field<&Rec::indicatorColor>},
    {"-indicatoron", "indicatorOn", "IndicatorOn", "0", field<&Rec::indicatorOn>},
    {"-menu", "menu", "Menu", "", field<&Rec::menu>},
    option::state<Rec>,
    option::takeFocus<Rec>.WithDefault("0"),
    option::text<Rec>,
    option::textVariable<Rec>,
    option::underline<Rec>,
    option::underlineAttributes<Rec>,
    option::underlineForeground<Rec>,
    {"-width", "width", "Width", "0", coordField<&Rec::size, &Size::width>},
};

BoundOptions JmMenubuttonRec::Options() {
    return {options, *this, window};
}

// Shifts the text by the indicator's share of the spare cells, so that text and indicator are
// aligned as one. Aligned to the end with 10 spare cells, the text starts at 10 - 2 = 8; without
// an indicator nothing is subtracted.
int JmMenubuttonRec::TextColumn(Alignment alignment, int spare) const {
    return Saturate(AlignedOffset(alignment, spare) - AlignedOffset(alignment, IndicatorWidth()));
}

void JmMenubuttonRec::DrawIndicator(Rect textArea, Style style) {
    if (indicatorOn) {
        // Kept within the window when the text fills it: a text area ending at 10 gives column 12,
        // but in a window 12 wide the diamond goes to 11. The sum is made in Wide so that it can't
        // overflow.
        const int column =
            Saturate(std::min<Wide>(textArea.End(Axis::x) + 2, window.size.width - 1));
        Jm_SetWindowAttributes(window, {indicatorColor, style.background, style.attributes});
        DrawGChar(window, {column, textArea.origin.y}, GChar::diamond);
        // Puts back the caller's style, as the indicator has its own foreground.
        Jm_SetWindowAttributes(window, style);
    }
}

} // namespace

Obj Jm_MenubuttonCreateCmd(JmAppInfo& app, Args args) {
    return CreateWidget<Rec>(app, args, {"Menubutton", wording::shouldBeWide});
}

} // namespace jm
