// The scrollbar: two arrows and a slider between them, which scripts set and ask about.

#include "core/draw/paint.h"
#include "core/widget/standard_options.h"
#include "core/window/size_request.h"
#include "tcl/keyword.h"
#include "tcl/parse.h"
#include "widgets/commands.h"

namespace jm {
namespace {

// The two fractions hold the slider's position. ScrollbarSet stores them, and Slider turns them
// into cells for both Display and ScrollbarIdentify, so that what is drawn and what is reported
// agree.
struct JmScrollbarRec final : Widget {
    using Widget::Widget;

    BoundOptions Options() override;
    Obj Invoke(Args args) override;
    void Validate() override;
    void Configured() override;
    void Display() override;

    /// In cells, the arrows included.
    [[nodiscard]] int Length() const { return window.size[axis]; }

    // The option's text; Validate derives axis from it, and the rest of the code reads axis.
    InternedString orientation;
    Axis axis = Axis::y;
    std::string command; ///< only kept for scripts
    Style active;
    bool isActive = false;
    // Both stay within 0 and 1, but nothing makes the last one the larger.
    double firstFraction = 0;
    double lastFraction = 0;
};

using Rec = JmScrollbarRec;

constexpr JmOptionSpec<Rec> options[] = {
    {"-activeattributes",
     "activeAttributes",
     "Attributes",
     {"normal", "reverse"},
     field<&Rec::active, &Style::attributes>},
    option::activeBackground<Rec>,
    option::activeForeground<Rec>,
    option::attributes<Rec>,
    option::background<Rec>,
    option::bg<Rec>,
    {"-command", "command", "Command", "", field<&Rec::command>},
    option::foreground<Rec>,
    option::fg<Rec>,
    {"-orient", "orient", "Orient", "vertical", field<&Rec::orientation>},
    option::takeFocus<Rec>,
};

/// The cells of the bar from `start` up to `end`, counted from the first arrow.
Rect Stretch(const Rec& scrollbar, int start, int end) {
    // One cell thick across the axis: from 3 up to 7 on a vertical bar gives origin {0, 3} and
    // size {1, 4}.
    Rect area{{}, {1, 1}};
    area.origin[scrollbar.axis] = start;
    area.size[scrollbar.axis] = end - start;
    return area;
}

/// At least one cell, unless it starts at the very end of the trough.
Rect Slider(const Rec& scrollbar) {
    // The trough is the bar without its arrows. A length of 12 leaves 10 cells, and fractions of
    // 0.2 and 0.5 give 2 and 5; adding 1 for the first arrow makes the slider cover cells 3 to 5.
    const int trough = std::max(scrollbar.Length() - 2, 0);
    const int start = Saturate(trough * scrollbar.firstFraction);
    const int end = std::max(Saturate(trough * scrollbar.lastFraction), start + 1);
    return Stretch(scrollbar, start + 1, std::min(end, trough) + 1);
}

// Written as a test for greater than 0 so that NaN ends up as 0 too.
double LimitFraction(double value) {
    return value > 0 ? std::min(value, 1.0) : 0;
}

Point ParseCell(Args args) {
    return {ParseInt(args.Value(0)), ParseInt(args.Value(1))};
}

template <bool on>
void ScrollbarSetActive(Rec& scrollbar, Args /*args*/) {
    // Activating an active bar again causes no redisplay.
    if (std::exchange(scrollbar.isActive, on) != on) {
        scrollbar.ScheduleRedisplay();
    }
}

Obj ScrollbarFraction(Rec& scrollbar, Args args) {
    // The cell is counted from the first one after the arrow. With a length of 12 the span is 9,
    // so that cell 1 gives 0 and cell 10 gives 1; the arrows at 0 and 11 are limited to the same
    // ends.
    const double position = ParseCell(args)[scrollbar.axis] - 1.0;
    const int span = scrollbar.Length() - 3;
    // The span is 0 when the trough has a single cell, which has no extent to divide by.
    return FormatGeneral(span == 0 ? 0 : LimitFraction(position / span));
}

Obj ScrollbarGet(Rec& scrollbar, Args /*args*/) {
    return Obj::List({Obj::Double(scrollbar.firstFraction), Obj::Double(scrollbar.lastFraction)});
}

// For a length of 12 and a slider on cells 3 to 5: 0 is arrow1, 1 and 2 are trough1, 6 to 10 are
// trough2 and 11 is arrow2. A cell outside the window gives an empty result.
Obj ScrollbarIdentify(Rec& scrollbar, Args args) {
    const Point cell = ParseCell(args);
    if (!Rect{{}, scrollbar.window.size}.Contains(cell)) {
        return {};
    }
    const int along = cell[scrollbar.axis];
    const Rect slider = Slider(scrollbar);
    if (along < slider.origin[scrollbar.axis]) {
        // The slider starts at cell 1 or later, so the first arrow is sure to be caught in this
        // branch.
        return along == 0 ? "arrow1" : "trough1";
    }
    if (along < slider.End(scrollbar.axis)) {
        return "slider";
    }
    return along == scrollbar.Length() - 1 ? "arrow2" : "trough2";
}

void ScrollbarSet(Rec& scrollbar, Args args) {
    // Both numbers are parsed before either is stored, so an exception from the second leaves the
    // old pair whole.
    const double first = ParseDouble(args.Value(0));
    const double last = ParseDouble(args.Value(1));
    scrollbar.firstFraction = LimitFraction(first);
    scrollbar.lastFraction = LimitFraction(last);
    scrollbar.ScheduleRedisplay();
}

constexpr Subcommand<Rec> subcommands[] = {
    {"activate", 1, {0, 0}, "", ScrollbarSetActive<true>},
    {"cget", 2, {1, 1}, "option", WidgetCget<Rec>},
    {"configure", 2, {0, many}, "", WidgetConfigure<Rec>},
    {"deactivate", 1, {0, 0}, "", ScrollbarSetActive<false>},
    {"fraction", 1, {2, 2}, "x y", ScrollbarFraction},
    {"get", 1, {0, 0}, "", ScrollbarGet},
    {"identify", 1, {2, 2}, "x y", ScrollbarIdentify},
    {"set", 1, {2, 2}, "firstFraction lastFraction", ScrollbarSet},
};

BoundOptions JmScrollbarRec::Options() {
    return {options, *this, window};
}

Obj JmScrollbarRec::Invoke(Args args) {
    return RunSubcommand(subcommands, *this, args);
}

void JmScrollbarRec::Validate() {
    constexpr Keyword<Axis> orientations[] = {{"vertical", Axis::y, 0}, {"horizontal", Axis::x}};
    const Axis wanted = ParseKeyword(orientations, orientation.Text(),
                                     R"(bad orientation "{}": must be vertical or horizontal)");
    // The exchange stores the new axis in any case; only a mapped window has an old bar to wipe.
    if (std::exchange(axis, wanted) != wanted && window.IsMapped()) {
        // A redisplay covers only the new bar.
        Jm_SetWindowAttributes(window, normal);
        Jm_BlankToWindowEnd(window);
    }
}

void JmScrollbarRec::Configured() {
    // Asks for three cells along the axis, two arrows and one of trough, and one across.
    Jm_RequestGeometry(window, Stretch(*this, 0, 3).size);
}

void JmScrollbarRec::Display() {
    const bool vertical = axis == Axis::y;
    Jm_SetWindowAttributes(window, isActive ? active : normal);
    // Blanks the bar first, since the slider and the arrows are drawn over it.
    FillWithGlyph(window, Stretch(*this, 0, Length()), ' ');
    FillWithGlyph(window, Slider(*this), Jm_GetGChar(GChar::ckboard));
    DrawGChar(window, {}, vertical ? GChar::uarrow : GChar::larrow);
    DrawGChar(window, Stretch(*this, Length() - 1, Length()).origin,
              vertical ? GChar::darrow : GChar::rarrow);
}

} // namespace

Obj Jm_ScrollbarCreateCmd(JmAppInfo& app, Args args) {
    return CreateWidget<Rec>(app, args, {"Scrollbar", wording::shouldBeWide});
}

} // namespace jm
