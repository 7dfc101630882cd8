// The commands that destroy, restack and focus windows: destroy, exit, lower, raise and focus.

#include "core/app.h"
#include "core/command/commands.h"
#include "tcl/parse.h"

namespace jm {
namespace {

bool Restack(JmAppInfo& app, Args args, Stacking position) {
    JmWindowRec& window = Jm_PathToWindow(app, args[0]);
    JmWindowRec* other = args.Count() > 1 ? &Jm_PathToWindow(app, args[1]) : nullptr;
    return Jm_RestackWindow(window, position, other);
}

} // namespace

void Jm_DestroyCmd(JmAppInfo& app, Args args) {
    // The windows named after the main window have gone with it.
    for (; !args.Empty() && app.IsRunning(); args = args.Drop(1)) {
        Jm_DestroyWindow(Jm_PathToWindow(app, args[0]));
    }
}

void Jm_ExitCmd(JmAppInfo& app, Args args) {
    args.Expect({0, 2}, "?-noclear? ?returnCode?");
    const bool noClear = !args.Empty() && args[0] == "-noclear";
    const Args rest = args.Drop(noClear ? 1 : 0);
    const int status = rest.Empty() ? 0 : ParseInt(rest.Value(0));
    if (app.IsRunning()) {
        app.flags.Set(JM_APP_NOCLEAR, noClear);
        // An exit from a binding that the shutdown sets off ends the program there, rather than
        // carry the shutdown on: a Destroy binding that calls exit would nest one level a window.
        Jm_DestroyWindow(*app.mainWindow);
    }
    Tcl_Exit(status);
}

void Jm_LowerCmd(JmAppInfo& app, Args args) {
    args.Expect({1, 2}, "window ?belowThis?");
    if (!Restack(app, args, Stacking::below)) {
        throw Error(R"(can't lower "{}" below "{}")", args[0], args[1]);
    }
}

void Jm_RaiseCmd(JmAppInfo& app, Args args) {
    args.Expect({1, 2}, "window ?aboveThis?");
    if (!Restack(app, args, Stacking::above)) {
        throw Error(R"(can't raise "{}" above "{}")", args[0], args[1]);
    }
}

Obj Jm_FocusCmd(JmAppInfo& app, Args args) {
    if (args.Empty()) {
        return app.focus.window->pathName;
    }
    if (args.Count() > 1 || !(args[0].empty() || args[0].starts_with('.'))) {
        throw args.UsageError("?pathName?");
    }
    if (!args[0].empty()) {
        Jm_SetFocus(Jm_PathToWindow(app, args[0]));
    }
    return {};
}

} // namespace jm
