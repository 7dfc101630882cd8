// What the commands of the geometry managers parse and answer alike.
#pragma once

#include "geometry/padding.h"
#include "tcl/args.h"
#include "tcl/parse.h"
#include "tcl/subcommand.h"

#include <concepts>
#include <string>

namespace jm {

struct JmAppInfo;

constexpr bool LooksLikeWindow(std::string_view word) {
    return word.starts_with('.');
}

inline void ExpectWindow(std::string_view word) {
    if (!LooksLikeWindow(word)) {
        throw Error(R"(bad argument "{}": must be name of window)", word);
    }
}

/// Calls `apply` with each option's name and value, up to a last name that has no value.
void ForEachOption(Args pairs, std::invocable<std::string_view, Obj> auto&& apply) {
    for (; !pairs.Empty(); pairs = pairs.Drop(2)) {
        if (pairs.Count() < 2) {
            throw Error(R"(extra option "{}" (option with no value?))", pairs[0]);
        }
        apply(pairs[0], pairs.Value(1));
    }
}

/// An integer of at least `least`. The complaint calls it a `what` value that must be `kind`.
inline int ParseAtLeast(const Obj& word, int least, std::string_view what, std::string_view kind) {
    if (const auto number = TryParseInt(word); number && *number >= least) {
        return *number;
    }
    throw Error(R"(bad {} value "{}": must be {})", what, word.Text(), kind);
}

inline int ParsePad(const Obj& word, std::string_view what) {
    return ParseAtLeast(word, 0, what, "positive screen distance");
}

inline std::string PaddingInfo(const Padding& padding) {
    return Format("-ipadx {} -ipady {} -padx {} -pady {}", padding.inner.x, padding.inner.y,
                  padding.outer.x, padding.outer.y);
}

/// The commands pack and grid, in which a window in place of a subcommand stands for `configure`.
template <std::size_t Count>
Obj RunManagerCommand(const Subcommand<JmAppInfo> (&subcommands)[Count],
                      Handler<JmAppInfo> configure, JmAppInfo& app, Args args) {
    if (!args.Empty() && LooksLikeWindow(args[0])) {
        return configure(app, args);
    }
    args.Expect({2, many}, "option arg ?arg ...?");
    return RunSubcommand(subcommands, app, args, {.mustBe = wording::mustBeWide});
}

/// The subcommand `propagate` of the manager whose records are `Rec`.
template <class Rec>
Obj PropagateCmd(JmAppInfo& app, Args args) {
    const auto master = Rec::At(app, args[0]);
    if (args.Count() == 1) {
        return master->propagate;
    }
    master->propagate = ParseBoolean(args.Value(1));
    if (master->propagate) {
        master->Rearrange();
    }
    return {};
}

} // namespace jm
