#include "shell/shell.h"

#include "core/app.h"
#include "tcl/channel.h"
#include "tcl/notifier.h"
#include "tcl/system_encoding.h"

#include <algorithm>
#include <iterator>

#include <sys/resource.h>
#include <unistd.h>

namespace jm {
namespace {

/// Gives the terminal back first, or the message would be wiped with the screen.
void WriteOnRestoredTerminal(const std::string& message) {
    if (JmAppInfo* app = TheApp()) {
        ReleaseTerminal(*app);
    }
    WriteToStandardError(message + "\n");
}

[[noreturn]] void FailStartUp(Interp interp, const std::string& message) {
    WriteOnRestoredTerminal(message);
    ExitThroughScript(interp, "exit 1", 1);
}

/// Reports an error after which the application goes on. What is written to the terminal now would
/// be painted over, so there it is a background error, and is written at the exit.
void Complain(Interp interp, const std::string& message) {
    if (isatty(STDERR_FILENO) == 0) {
        WriteToStandardError(message + "\n");
        return;
    }
    interp.InBackground([&] { throw Error("{}", message); });
    static const std::string kept = message;
    Tcl_CreateExitHandler([](ClientData) { WriteOnRestoredTerminal(kept); }, nullptr);
}

/// Sets the variables that tell a script how it was started, and gives the name of its file.
std::optional<std::string> TakeArguments(Interp interp, std::span<char* const> commandLine) {
    std::vector<std::string> words;
    std::ranges::transform(commandLine, std::back_inserter(words), FromSystemEncoding);
    words.resize(std::max<std::size_t>(words.size(), 1));
    const bool hasScript = words.size() > 1;
    const auto arguments = std::span(words).subspan(hasScript ? 2 : 1);
    interp.SetVar("argv", Obj::ListOf(arguments));
    interp.SetVar("argc", arguments.size());
    interp.SetVar("argv0", words[hasScript ? 1 : 0]);
    interp.SetVar("tcl_interactive", !hasScript);
    return hasScript ? std::optional(words[1]) : std::nullopt;
}

void Initialise(Interp interp, void (*appInit)(Interp)) {
    if (Trampoline(interp.Get(), [&] { appInit(interp); }) != TCL_OK) {
        const std::string result = Tcl_GetStringResult(interp.Get());
        const std::string details = interp.GetVar("errorInfo").value_or("");
        FailStartUp(interp, Format("application-specific initialization failed: {}{}{}", result,
                                   details.empty() ? "" : "\n", details));
    }
}

void RunScript(Interp interp, const std::string& file) {
    try {
        interp.Eval(Obj::List({"source", file}));
    } catch (const Error& error) {
        FailStartUp(interp, interp.GetVar("errorInfo").value_or(error.what()));
    }
}

bool CanOpen(Interp interp, const std::string& file) {
    try {
        const Channel probe(interp, file, "r");
        return true;
    } catch (const Error&) {
        return false;
    }
}

void RunStartUpFile(Interp interp) {
    const auto name = interp.GetVar("tcl_rcFileName");
    if (!name) {
        return;
    }
    try {
        const std::string file = TranslateFileName(interp, *name);
        if (CanOpen(interp, file)) {
            interp.Check(Tcl_EvalFile(interp.Get(), file.c_str()));
        }
    } catch (const Error& error) {
        Complain(interp, error.what());
    }
}

/// The sanitizers pad every frame, to several times its size in a release build. Bindings that nest
/// through the toolkit's commands would then run out of stack before the interpreter's limit of
/// nested evaluations stops them with an error; so a sanitizer build starts again with room for it.
void MakeRoomForNesting([[maybe_unused]] std::span<char* const> commandLine) {
#ifdef __SANITIZE_ADDRESS__
    constexpr rlim_t room = rlim_t{64} << 20;
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur >= std::min(room, limit.rlim_max)) {
        return;
    }
    limit.rlim_cur = std::min(room, limit.rlim_max);
    if (setrlimit(RLIMIT_STACK, &limit) == 0) {
        execv("/proc/self/exe", commandLine.data());
    }
#endif
}

} // namespace

void Jm_Main(std::span<char* const> commandLine, void (*appInit)(Interp), void (*platformInit)()) {
    MakeRoomForNesting(commandLine);
    InstallNotifier();
    Tcl_FindExecutable(commandLine.empty() ? nullptr : commandLine.front());
    if (platformInit) {
        platformInit();
    }
    const Interp interp(Tcl_CreateInterp());
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        FailStartUp(interp, "standard input/output must be terminal");
    }
    const auto script = TakeArguments(interp, commandLine);
    Initialise(interp, appInit);
    if (script) {
        RunScript(interp, *script);
    } else {
        RunStartUpFile(interp);
    }
    // Inside a command, as within update or vxwait: at the interpreter's outermost level, a
    // binding or a callback that returns would pass for one that succeeded.
    interp.AsCommand(Jm_MainLoop);
    ExitThroughScript(interp, "exit", 1);
}

void Jm_MainLoop() {
    while (TheApp() && TheApp()->IsRunning()) {
        Tcl_DoOneEvent(0);
    }
}

} // namespace jm
