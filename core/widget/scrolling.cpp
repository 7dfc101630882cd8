/*
 * Parses scroll requests, computes where a view should start, and reports the visible fractions to
 * a scroll command. A widget parses the words into a ScrollRequest, gets a start from Target, and
 * has to pass that through Limit, since Target may point outside the content. Errors of the scroll
 * command go to the background and do not reach the redisplay.
 */
#include "core/widget/scrolling.h"

#include "tcl/keyword.h"
#include "tcl/parse.h"

namespace jm {

ScrollRequest Jm_ParseScrollArgs(Args args) {
    if (Abbreviates(args[0], "moveto")) {
        args.Expect({2, 2}, Format("{} moveto fraction", args.Subcommand()));
        return {.kind = JM_VIEW_MOVETO, .fraction = ParseDouble(args.Value(1))};
    }
    if (!Abbreviates(args[0], "scroll")) {
        throw Error(R"(unknown option "{}": must be moveto or scroll)", args[0]);
    }
    args.Expect({3, 3}, Format("{} scroll number units|pages", args.Subcommand()));
    constexpr Keyword<ScrollKind> steps[] = {{"pages", JM_VIEW_PAGES}, {"units", JM_VIEW_UNITS}};
    const int count = ParseInt(args.Value(1));
    return {.kind = ParseKeyword(steps, args[2], R"(bad argument "{}": must be units or pages)"),
            .count = count};
}

ViewFractions ViewSpan::Fractions() const {
    // Empty content counts as wholly visible, 0 to 1, which also avoids a division by zero.
    if (total == 0) {
        return {};
    }
    const double whole = total;
    // With total 40, first 30 and length 20, the end at 50 gives 1.25, which is cut to 1.
    return {first / whole, std::min(static_cast<double>(End()) / whole, 1.0)};
}

Wide ViewSpan::Target(const ScrollRequest& request, ScrollRules rules) const {
    if (request.kind == JM_VIEW_MOVETO) {
        return Saturate(total * request.fraction + rules.rounding);
    }
    // A page of 10 rows with overlap 2 moves 8. The minimum of 1 keeps tiny windows moving.
    const Wide step = request.kind == JM_VIEW_PAGES ? std::max(length - rules.overlap, 1) : 1;
    return first + request.count * step;
}

void RunScrollCommand(const Widget& widget, std::string_view kind, Axis axis,
                      std::string_view command, ViewFractions view) {
    if (command.empty() || !widget.IsAlive()) {
        return;
    }
    // At global level, like -command: the redisplay may run from an `update` in any procedure.
    const auto evaluate = [&] { widget.interp.EvalGlobal(Format("{} {}", command, view.Text())); };
    const auto describe = [&] {
        return Format("{} scrolling command executed by {}",
                      axis == Axis::x ? "horizontal" : "vertical", kind);
    };
    widget.interp.InBackground([&] { WithContext(evaluate, describe); });
}

} // namespace jm
