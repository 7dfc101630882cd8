// The curses command: settings of the whole screen and of the terminal.

#include "core/app.h"
#include "core/command/commands.h"
#include "core/draw/display_encoding.h"
#include "core/draw/gchar.h"
#include "core/event/key_names.h"
#include "tcl/channel.h"
#include "tcl/parse.h"

namespace jm {
namespace {

Obj CursesBarcode(JmAppInfo& app, Args args) {
    return app.input.BarcodeCmd(args);
}

Obj CursesBaudrate(JmAppInfo& /*app*/, Args /*args*/) {
    return Terminal::BaudRate();
}

Obj CursesEncoding(JmAppInfo& /*app*/, Args args) {
    if (args.Empty()) {
        return Jm_DisplayEncodingName();
    }
    Jm_SelectDisplayEncoding(args[0]);
    return {};
}

// With the name alone this reads the character; with a value as well it sets it.
Obj CursesGchar(JmAppInfo& /*app*/, Args args) {
    if (args.Count() == 1) {
        return Jm_GetGChar(ParseGChar(args[0]));
    }
    const int code = ParseInt(args.Value(1)); // its complaint comes before that of the name
    Jm_SetGChar(ParseGChar(args[0]), code);
    return {};
}

// The row for haskey gives no range or usage text, so the count is checked here, with a message
// that names the subcommand.
Obj CursesHaskey(JmAppInfo& /*app*/, Args args) {
    args.Expect({0, 1}, "haskey ?keySym?");
    if (args.Empty()) {
        return Obj::ListOf(Jm_ListKeyNames());
    }
    // The call's only way to refuse a name is to throw, so the answer is never false.
    Jm_CheckKeyName(args[0]);
    return true;
}

void CursesPurgeinput(JmAppInfo& app, Args args) {
    args.Expect({0, 0}, "purgeinput");
    app.input.Purge();
}

Obj CursesRefreshdelay(JmAppInfo& app, Args args) {
    if (args.Empty()) {
        return app.refresh.delay.count();
    }
    // A negative delay is raised to zero, so -5 is stored as 0 ms. The word is parsed before the
    // assignment, and an error thrown there leaves the old delay.
    app.refresh.delay = std::chrono::milliseconds(std::max(ParseInt(args.Value(0)), 0));
    return {};
}

Obj CursesReversekludge(JmAppInfo& app, Args args) {
    if (args.Empty()) {
        return app.flags.Has(JM_APP_REVERSE_KLUDGE);
    }
    app.flags.Set(JM_APP_REVERSE_KLUDGE, ParseBoolean(args.Value(0)));
    return {};
}

void CursesScreendump(JmAppInfo& app, Args args) {
    // The translated name is dropped; an error thrown by the translation is reported in place of
    // the one below.
    TranslateFileName(app.interp, args.Value(0));
    throw Error("screen dump not supported by this curses");
}

void CursesSuspend(JmAppInfo& /*app*/, Args /*args*/) {}

// The procedures lean on the ranges given here: CursesGchar reads args[0] without a check, and
// takes any count but one to include a value.
constexpr Subcommand<JmAppInfo> subcommands[] = {
    {"barcode", 1, {}, "", CursesBarcode},
    {"baudrate", 3, {0, 0}, "", CursesBaudrate},
    {"encoding", 1, {0, 1}, "?name?", CursesEncoding},
    {"gchar", 1, {1, 2}, "charName ?value?", CursesGchar},
    {"haskey", 1, {}, "", CursesHaskey},
    {"purgeinput", 1, {}, "", CursesPurgeinput},
    {"refreshdelay", 1, {0, 1}, "?milliseconds?", CursesRefreshdelay},
    {"reversekludge", 3, {0, 1}, "?bool?", CursesReversekludge},
    {"screendump", 1, {1, 1}, "filename", CursesScreendump},
    {"suspend", 2, {0, 0}, "", CursesSuspend},
};

// The choices are written out by hand, so a subcommand added to the table or renamed there must be
// changed here too.
constexpr Wording messages{
    .missing = "option ?arg?",
    .choices = "barcode, baudrate, encoding, gchar, haskey, purgeinput, refreshdelay, "
               "reversekludge, screendump or suspend",
    .wrongArgs = "wrong # args: must be",
    .nameAsTyped = true,
};

} // namespace

// The first word picks the row, and the procedure gets those after it: `curses refreshdelay 20`
// reaches CursesRefreshdelay with 20 as args[0].
Obj Jm_CursesCmd(JmAppInfo& app, Args args) {
    return RunSubcommand(subcommands, app, args, messages);
}

} // namespace jm
