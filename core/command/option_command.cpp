// The option command, through which scripts fill and query the option database.

#include "core/app.h"
#include "core/command/commands.h"
#include "tcl/channel.h"

#include <cstdio>

namespace jm {
namespace {

constexpr int interactive = 80;

int ParseOptionPriority(std::string_view word) {
    constexpr Keyword<int> levels[] = {{"widgetDefault", 20},
                                       {"startupFile", 40},
                                       {"userDefault", 60},
                                       {"interactive", interactive}};
    if (const auto level = MatchKeyword(levels, word)) {
        return *level;
    }
    if (const auto number = ParseCInteger(word); number && *number >= 0 && *number <= 100) {
        return static_cast<int>(*number);
    }
    throw Error(R"(bad priority level "{}": must be widgetDefault, startupFile, userDefault, )"
                "interactive, or a number between 0 and 100",
                word);
}

/// Reads no further than the file's size, so that a device or a pipe cannot keep it waiting. The
/// ends of lines are left to the parser.
Obj LoadOptionFile(Interp interp, const Obj& name) {
    Channel file(interp, name, "r");
    file.KeepCarriageReturns();
    const Tcl_WideInt size = Tcl_Seek(file.Get(), 0, SEEK_END);
    if (size < 0) {
        throw Error(R"(error getting file size of "{}")", name.Text());
    }
    Obj text;
    if (Tcl_Seek(file.Get(), 0, SEEK_SET) < 0 ||
        Tcl_ReadChars(file.Get(), text.Get(), Saturate(size), 0) < 0) {
        throw Error(R"(error reading file "{}")", name.Text());
    }
    return text;
}

void OptionAdd(JmAppInfo& app, Args args) {
    const int priority = args.Count() > 2 ? ParseOptionPriority(args[2]) : interactive;
    app.options.Jm_OptionAdd(args[0], args[1], priority);
}

void OptionClear(JmAppInfo& app, Args /*args*/) {
    app.options.Clear();
}

Obj OptionGet(JmAppInfo& app, Args args) {
    return Jm_OptionGet(Jm_PathToWindow(app, args[0]), args[1], args[2]).value_or("");
}

void OptionReadfile(JmAppInfo& app, Args args) {
    args.Expect({1, 2}, "readfile fileName ?priority?", wording::shouldBeWide);
    const int priority = args.Count() > 1 ? ParseOptionPriority(args[1]) : interactive;
    app.options.AddOptionText(LoadOptionFile(app.interp, args.Value(0)).Text(), priority);
}

constexpr Subcommand<JmAppInfo> subcommands[] = {
    {"add", 1, {2, 3}, "pattern value ?priority?", OptionAdd},
    {"clear", 1, {0, 0}, "", OptionClear},
    {"get", 1, {3, 3}, "window name class", OptionGet},
    {"readfile", 1, {}, "", OptionReadfile},
};

} // namespace

Obj JmOptionCommand(JmAppInfo& app, Args args) {
    return RunSubcommand(subcommands, app, args, {.missing = "cmd arg ?arg ...?"});
}

} // namespace jm
