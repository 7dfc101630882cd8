// The application record, which ties the windows to the interpreter and the terminal.
#pragma once

#include "base/flags.h"
#include "base/string_map.h"
#include "core/event/binding_set.h"
#include "core/event/terminal_input.h"
#include "core/option/database.h"
#include "core/window/focus.h"
#include "core/window/refresh.h"
#include "core/window/window.h"
#include "tcl/record.h"
#include "tcl/subcommand.h"
#include "terminal/terminal.h"

#include <span>

namespace jm {

inline constexpr const char* toolkitVersion = "8.5";

enum AppFlag : std::uint8_t {
    JM_APP_COLOR = 0x01,
    JM_APP_REVERSE_KLUDGE = 0x02, ///< reverse video is shown by swapping the colours
    JM_APP_NOCLEAR = 0x40,        ///< the picture stays when the toolkit shuts down
};

/// A row of the table of the toolkit's commands.
struct ToolkitCommand {
    const char* name;
    Handler<JmAppInfo> proc;
    bool outlivesToolkit = false; ///< the others answer "toolkit uninstalled" in the end
};

/// One to a process, and never freed: a reference to it stays good after the toolkit has shut down.
struct JmAppInfo final : Record {
    JmAppInfo(Interp interpreter, TerminalEncoding ownEncoding, TerminalEncoding lineEncoding);

    /// False once the main window has been destroyed.
    [[nodiscard]] bool IsRunning() const { return mainWindow != nullptr; }

    /// The encoding of key codes, and of the bytes by which text is classed.
    const TerminalEncoding encoding;
    Terminal terminal;
    Flags<AppFlag> flags;
    std::span<const ToolkitCommand> commands;

    JmWindowRec* mainWindow = nullptr;
    /// Their owner. The keys are the path names that the windows hold, which in a deep tree are
    /// long: a nest of 25,000 frames names 600 megabytes.
    std::unordered_map<std::string_view, std::shared_ptr<JmWindowRec>, StringHash> windows;
    WindowList toplevels; ///< the topmost first
    FocusState focus;

    std::vector<std::shared_ptr<JmGlobalHandler>> genericHandlers;
    JmBindingSet bindings;
    OptionDatabase options;
    ScreenRefresh refresh{*this};
    InputNesting inputNesting; // before the sources of input
    TerminalInput input{*this};
};

/// Takes the terminal, and creates "." and the commands. Gives nothing if the process has done so
/// before, and throws if the terminal cannot be used.
JmWindowRec* Jm_CreateMainWindow(Interp interp, std::string_view className,
                                 std::span<const ToolkitCommand> commands);

/// The application record; nothing before the main window was created.
JmAppInfo* TheApp();

/// Stops input and refreshes, and gives the terminal back. May be called more than once.
void ReleaseTerminal(JmAppInfo& app);

/// The end of the toolkit, once the main window has left the tree.
void ShutDown(JmAppInfo& app);

/// Ends the program through the `exit` command, which scripts may have replaced.
[[noreturn]] void ExitThroughScript(Interp interp, const char* script, int statusIfItReturns);

} // namespace jm
