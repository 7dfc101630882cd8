// The subcommand search.

#include "text/search.h"
#include "text/text_widget.h"

namespace jm {
namespace {

/// Consumes the switches, and gives the name of the variable for the length of the match.
std::optional<Obj> ParseSwitches(Args& args, SearchRequest& request) {
    std::optional<Obj> countVariable;
    while (!args.Empty() && args[0].starts_with('-')) {
        const std::string_view word = args[0];
        const auto is = [word](std::string_view name) { return Abbreviates(word, name, 2); };
        args = args.Drop(1);
        if (is("--")) {
            break;
        }
        if (is("-backwards") || is("-forwards")) {
            request.backwards = is("-backwards");
        } else if (is("-regexp") || is("-exact")) {
            request.regexp = is("-regexp");
        } else if (is("-nocase")) {
            request.noCase = true;
        } else if (!is("-count")) {
            throw Error(R"(bad switch "{}": must be -forward, -backward, -exact, -regexp, )"
                        "-nocase, -count, or --",
                        word);
        } else if (args.Empty()) {
            throw Error(R"(no value given for "-count" option)");
        } else {
            countVariable = args.Value(0);
            args = args.Drop(1);
        }
    }
    return countVariable;
}

} // namespace

Obj TextSearchOp(JmTextWidget& text, Args args) {
    SearchRequest request;
    const std::optional<Obj> countVariable = ParseSwitches(args, request);
    args.Expect({2, 3}, "search ?switches? pattern index ?stopIndex?");
    request.pattern = args[0];
    request.start = text.Index(args[1]);
    if (args.Count() == 3) {
        request.stop = text.Index(args[2]);
    }
    const auto match = SearchText(text.interp, request);
    if (!match) {
        return {};
    }
    // Printed first, since a trace on the variable may change the text.
    Obj index = JmTextFormatIndex(match->index);
    if (countVariable) {
        const Tcl_Obj* stored = Tcl_ObjSetVar2(text.interp.Get(), countVariable->Get(), nullptr,
                                               Obj(match->length).Get(), TCL_LEAVE_ERR_MSG);
        text.interp.Check(stored ? TCL_OK : TCL_ERROR);
    }
    return index;
}

} // namespace jm
