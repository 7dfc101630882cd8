// The subcommand search.

#include "tcl/keyword.h"
#include "text/search.h"
#include "text/text_widget.h"

namespace jm {
namespace {

// Turns the words of a search subcommand into a SearchRequest, runs SearchText on it and hands
// back the formatted index of the match. Leading switches are consumed first, from the same Args
// that the operation then reads, so what is left is the pattern, the start and perhaps a stop. The
// length of the match goes out separately, through the variable named by -count.
enum class Switch { backwards, count, exact, forwards, noCase, regexp, end };

constexpr Keyword<Switch> switches[] = {
    {"-backwards", Switch::backwards, 2}, {"-count", Switch::count, 2},
    {"-exact", Switch::exact, 2},         {"-forwards", Switch::forwards, 2},
    {"-nocase", Switch::noCase, 2},       {"-regexp", Switch::regexp, 2},
    {"--", Switch::end, wholeWord},
};

Switch ParseSwitch(std::string_view word) {
    return ParseKeyword(switches, word,
                        R"(bad switch "{}": must be -forward, -backward, -exact, -regexp, )"
                        "-nocase, -count, or --");
}

/// Consumes the switches, and gives the name of the variable for the length of the match.
std::optional<Obj> ParseSwitches(Args& args, SearchRequest& request) {
    std::optional<Obj> countVariable;
    // Stops at the first word without a leading dash, so a pattern such as "-x" has to follow
    // "--": "-count n -- -x 1.0" leaves "-x 1.0". Of opposite switches the last one given wins.
    while (!args.Empty() && args[0].starts_with('-')) {
        const Switch given = ParseSwitch(args[0]);
        args = args.Drop(1);
        switch (given) {
        case Switch::backwards: request.backwards = true; break;
        case Switch::forwards: request.backwards = false; break;
        case Switch::regexp: request.regexp = true; break;
        case Switch::exact: request.regexp = false; break;
        case Switch::noCase: request.noCase = true; break;
        case Switch::end: return countVariable;
        case Switch::count:
            if (args.Empty()) {
                throw Error(R"(no value given for "-count" option)");
            }
            countVariable = args.Value(0);
            args = args.Drop(1);
            break;
        }
    }
    return countVariable;
}

} // namespace

Obj TextSearchOp(JmTextWidget& text, Args args) {
    SearchRequest request;
    const std::optional<Obj> countVariable = ParseSwitches(args, request);
    // Counts only what the switches left, and must come before the words are read by position.
    args.Expect({2, 3}, "search ?switches? pattern index ?stopIndex?");
    request.pattern = args[0];
    request.start = text.Index(args[1]);
    if (args.Count() == 3) {
        request.stop = text.Index(args[2]);
    }
    const auto match = SearchText(text.interp, request);
    if (!match) {
        // No match gives an empty result and leaves the -count variable as it was.
        return {};
    }
    // Printed first, since a trace on the variable may change the text.
    Obj index = JmTextFormatIndex(match->index);
    if (countVariable) {
        const Tcl_Obj* stored = Tcl_ObjSetVar2(text.interp.Get(), countVariable->Get(), nullptr,
                                               Obj(match->length).Get(), TCL_LEAVE_ERR_MSG);
        // Tcl gives null when the variable can't be set, with the message already left in the
        // interpreter.
        text.interp.Check(stored ? TCL_OK : TCL_ERROR);
    }
    return index;
}

} // namespace jm
