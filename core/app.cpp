#include "core/app.h"

#include "core/command/io_guards.h"
#include "core/widget/frame.h"
#include "tcl/command.h"

#include <cstdlib>

namespace jm {
namespace {

// No destructor may run at exit: the interpreter is finalized by then.
const std::shared_ptr<JmAppInfo>* theApp = nullptr;

/// The first of these encodings that the interpreter knows, else its system encoding.
TerminalEncoding ChooseEncoding(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (auto encoding = name ? TerminalEncoding::Named(name) : std::nullopt) {
            return std::move(*encoding);
        }
    }
    if (auto encoding = TerminalEncoding::Named(nullptr)) {
        return std::move(*encoding);
    }
    Panic("standard encoding not found");
}

/// What the terminal speaks by the locale. A platform layer may set another system encoding.
std::string LocaleEncodingName() {
    Tcl_DString buffer;
    std::string name = Tcl_GetEncodingNameFromEnvironment(&buffer);
    Tcl_DStringFree(&buffer);
    return name;
}

Obj UninstalledCmd(Args /*args*/) {
    throw Error("toolkit uninstalled");
}

void CreateCommands(JmAppInfo& app) {
    for (const ToolkitCommand& command : app.commands) {
        CreateCommand(app.interp, command.name, [&app, &command](Args args) {
            // One that a script has renamed is not replaced when the toolkit shuts down.
            const bool installed = app.IsRunning() || command.outlivesToolkit;
            return installed ? command.proc(app, args) : UninstalledCmd(args);
        });
    }
}

} // namespace

JmAppInfo::JmAppInfo(Interp interpreter, TerminalEncoding ownEncoding,
                     TerminalEncoding lineEncoding)
    : Record(interpreter), encoding(std::move(ownEncoding)), terminal(std::move(lineEncoding)) {
    flags.Set(JM_APP_COLOR, terminal.HasColor());
}

JmWindowRec* Jm_CreateMainWindow(Interp interp, std::string_view className,
                                 std::span<const ToolkitCommand> commands) {
    if (theApp) {
        return nullptr;
    }
    const char* wanted = std::getenv("JM_USE_ENCODING");
    theApp = new std::shared_ptr(std::make_shared<JmAppInfo>(
        interp, ChooseEncoding({wanted}), ChooseEncoding({wanted, LocaleEncodingName().c_str()})));
    JmAppInfo& app = **theApp;
    // The `exit` of a child interpreter ends the process without asking the toolkit.
    Tcl_CreateExitHandler([](ClientData) { ReleaseTerminal(**theApp); }, nullptr);

    JmWindowRec& window = CreateRootWindow(app);
    app.commands = commands;
    CreateCommands(app);
    InstallGuards(app);
    interp.SetVar("jm_version", toolkitVersion);
    Jm_SetClass(window, className);
    JmFrameInstall(window, {});
    return &window;
}

JmAppInfo* TheApp() {
    return theApp ? theApp->get() : nullptr;
}

void ReleaseTerminal(JmAppInfo& app) {
    app.input.Stop();
    app.refresh.Stop();
    app.terminal.Close(app.flags.Has(JM_APP_NOCLEAR) ? Terminal::Picture::kept
                                                     : Terminal::Picture::cleared);
}

void ShutDown(JmAppInfo& app) {
    app.mainWindow = app.focus.window = nullptr;
    ReleaseTerminal(app);
    for (const ToolkitCommand& command : app.commands) {
        if (!command.outlivesToolkit) {
            CreateCommand(app.interp, command.name, UninstalledCmd);
        }
    }
}

void ExitThroughScript(Interp interp, const char* script, int statusIfItReturns) {
    Tcl_EvalEx(interp.Get(), script, -1, TCL_EVAL_GLOBAL);
    Tcl_Exit(statusIfItReturns);
    std::abort();
}

} // namespace jm
