#include "core/app.h"

#include "core/command/io_guards.h"
#include "core/widget/frame.h"
#include "tcl/command.h"

#include <cstdlib>

namespace jm {
namespace {

// No destructor may run at exit: the interpreter is finalized by then.
const std::shared_ptr<JmAppInfo>* theApp = nullptr;

/// The encoding that JM_USE_ENCODING names, else `fallback`, else the system encoding.
TerminalEncoding ChooseEncoding(const char* fallback) {
    const char* wanted = std::getenv("JM_USE_ENCODING");
    for (const char* name :
         {wanted ? wanted : fallback, fallback, static_cast<const char*>(nullptr)}) {
        if (auto encoding = TerminalEncoding::Named(name)) {
            return std::move(*encoding);
        }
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

[[noreturn]] void UninstalledCmd() {
    throw Error("toolkit uninstalled");
}

void CreateCommands(JmAppInfo& app, std::span<const ToolkitCommand> commands) {
    for (const ToolkitCommand& command : commands) {
        CreateCommand(app.interp, command.name, [&app, command](Args args) {
            if (!app.IsRunning() && !command.outlivesToolkit) {
                UninstalledCmd();
            }
            return command.proc(app, args);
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
    theApp = new std::shared_ptr(std::make_shared<JmAppInfo>(
        interp, ChooseEncoding(nullptr), ChooseEncoding(LocaleEncodingName().c_str())));
    JmAppInfo& app = **theApp;
    // The `exit` of a child interpreter ends the process without asking the toolkit.
    Tcl_CreateExitHandler([](ClientData) { ReleaseTerminal(**theApp); }, nullptr);

    JmWindowRec& window = CreateRootWindow(app);
    CreateCommands(app, commands);
    InstallGuards(app);
    interp.SetVar("jm_version", "8.5");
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

void ExitThroughScript(Interp interp, const char* script, int statusIfItReturns) {
    Tcl_EvalEx(interp.Get(), script, -1, TCL_EVAL_GLOBAL);
    Tcl_Exit(statusIfItReturns);
    std::abort();
}

} // namespace jm
