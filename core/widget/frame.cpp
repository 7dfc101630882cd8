/*
 * Creates frames and toplevels, which draw a blank area and an optional border. The creation
 * command makes the window, settles its class and then passes the remaining words to the shared
 * widget installation, which stores the options and calls Configured. Display paints with the
 * style that Configured saved, because the one that the options write to may hold values from a
 * refused configure.
 */
#include "core/widget/frame.h"

#include "core/draw/border.h"
#include "core/draw/paint.h"
#include "core/option/database.h"
#include "core/widget/standard_options.h"
#include "core/widget/widget.h"
#include "core/window/size_request.h"

namespace jm {
namespace {

struct JmFrameRec final : Widget {
    using Widget::Widget;

    BoundOptions Options() override;
    Obj Invoke(Args args) override;
    void Configured() override;
    void ConfigureFailed() override {} // what was stored shows after the next success
    void Display() override;

    std::optional<JmBorderChars> border;
    Size size;
    Style accepted; ///< the style as of the last configuration that succeeded
};

using Rec = JmFrameRec;

constexpr JmOptionSpec<Rec> options[] = {
    option::attributes<Rec>,
    option::background<Rec>,
    option::bg<Rec>,
    option::foreground<Rec>,
    option::fg<Rec>,
    option::border<Rec>,
    {"-height", "height", "Height", "0", coordField<&Rec::size, &Size::height>},
    option::takeFocus<Rec>.WithDefault("0"),
    {"-width", "width", "Width", "0", coordField<&Rec::size, &Size::width>},
};

constexpr Subcommand<Rec> subcommands[] = {
    {"cget", 2, {1, 1}, "option", WidgetCget<Rec>},
    {"configure", 1, {0, many}, "", WidgetConfigure<Rec>},
};

BoundOptions JmFrameRec::Options() {
    return {options, *this, window};
}

Obj JmFrameRec::Invoke(Args args) {
    return RunSubcommand(subcommands, *this, args, {.mustBe = wording::mustBeWide});
}

// Runs only after Validate has passed, and ConfigureFailed does nothing here, so `accepted` keeps
// its old value when a configure is refused.
void JmFrameRec::Configured() {
    accepted = normal;
    Jm_SetBorderInset(window, border.has_value());
    // At 0 by 0 nothing is requested and an earlier request stands. Width 10 with height 0 does
    // send a request.
    if (size.width > 0 || size.height > 0) {
        Jm_RequestGeometry(window, size);
    }
}

void JmFrameRec::Display() {
    Jm_SetWindowAttributes(window, accepted);
    Jm_BlankToWindowEnd(window);
    if (border) {
        Jm_DrawBorder(window, *border);
    }
}

/// The words of a creation command, parted into its -class option and the rest.
struct ClassAndOthers {
    std::optional<std::string_view> className;
    std::vector<Tcl_Obj*> others; ///< led by the path name, which Args passes over
};

// For `.f -class Box -width 5` this gives className Box and others `.f -width 5`. A later -class
// overrides an earlier one, and another option that lacks its value stays in others.
ClassAndOthers TakeOutClass(Args args) {
    ClassAndOthers parts{.others = {args.Words().front()}};
    for (Args pair = args.Drop(1); !pair.Empty(); pair = pair.Drop(2)) {
        const auto words = pair.Words().first(std::min<std::size_t>(pair.Count(), 2));
        if (!Abbreviates(pair[0], "-class", 2)) {
            parts.others.insert(parts.others.end(), words.begin(), words.end());
        } else if (words.size() == 2) {
            parts.className = pair[1];
        }
    }
    return parts;
}

} // namespace

Obj Jm_FrameCreateCmd(JmAppInfo& app, Args args) {
    const bool toplevel = args.CommandTail().starts_with('t');
    // Held because installing can run scripts that destroy the window, whose path name is still
    // read for the result.
    const auto window = Hold(CreateWidgetWindow(
        app, args, {.kind = toplevel ? WindowKind::toplevel : WindowKind::child}));

    // The class decides what the database says of the other options, so it is set first.
    const auto [given, others] = TakeOutClass(args);
    const auto className = given ? given : Jm_OptionGet(*window, "class", "Class");
    Jm_SetClass(*window, className.value_or(toplevel ? "Toplevel" : "Frame"));
    JmFrameInstall(*window, Args(others));
    return window->pathName;
}

void JmFrameInstall(JmWindowRec& window, Args pairs) {
    // Install gives the window's handler a share of the record, which outlives this temporary
    // pointer.
    std::make_shared<JmFrameRec>(window)->Install(pairs);
}

} // namespace jm
