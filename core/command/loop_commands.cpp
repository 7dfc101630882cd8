// The commands that run the event loop or reach the terminal at once: update, vxwait and bell.

#include "core/app.h"
#include "core/command/commands.h"
#include "tcl/variable_trace.h"

namespace jm {
namespace {

/// Waits for a variable or for an event of a window, or for the end of the application.
struct Waiter final : Record, EventListener {
    using Record::Record;

    void HandleEvent(const JmEventRec& /*event*/) override { done = true; }

    void Wait(const JmAppInfo& app) const {
        while (!done && app.IsRunning()) {
            Tcl_DoOneEvent(0);
        }
    }

    bool done = false;
    VariableTrace trace{*this, [this](VariableEvent) { done = true; }};
};

void WaitForEvent(JmAppInfo& app, std::string_view path, EventMask mask) {
    const auto window = Hold(Jm_PathToWindow(app, path));
    if (window->flags.Has(JM_WIN_ANNOUNCED)) {
        return; // its last event has been
    }
    const auto waiter = std::make_shared<Waiter>(app.interp);
    Jm_AddWindowHandler(*window, mask, waiter);
    waiter->Wait(app);
    Jm_RemoveWindowHandler(*window, *waiter);
}

void WaitForVariable(JmAppInfo& app, Args args) {
    const auto waiter = std::make_shared<Waiter>(app.interp);
    waiter->trace.Follow(std::string(args[0]));
    waiter->Wait(app);
}

void WaitForVisibility(JmAppInfo& app, Args args) {
    using enum EventType;
    WaitForEvent(app, args[0], {Unmap, Map, Expose, Destroy});
}

void WaitForWindow(JmAppInfo& app, Args args) {
    WaitForEvent(app, args[0], EventType::Destroy);
}

void RunReadyEvents(JmAppInfo& app, int kinds) {
    const InputNesting::Updating updating(app.inputNesting);
    while (Tcl_DoOneEvent(kinds | TCL_DONT_WAIT) != 0) {
    }
}

} // namespace

void Jm_BellCmd(JmAppInfo& app, Args /*args*/) {
    app.terminal.Beep();
}

void Jm_UpdateCmd(JmAppInfo& app, Args args) {
    args.Expect({0, 1}, "?idletasks|screen?");
    if (args.Empty()) {
        RunReadyEvents(app, TCL_ALL_EVENTS);
    } else if (Abbreviates(args[0], "screen", 0)) {
        app.terminal.Repaint();
        app.refresh.Request();
    } else if (Abbreviates(args[0], "idletasks")) {
        RunReadyEvents(app, TCL_IDLE_EVENTS);
    } else {
        throw Error(R"(bad argument "{}": must be idletasks or screen)", args[0]);
    }
}

Obj Jm_VxwaitCmd(JmAppInfo& app, Args args) {
    static constexpr Subcommand<JmAppInfo> subcommands[] = {
        {"variable", 2, {}, "", WaitForVariable},
        {"visibility", 2, {}, "", WaitForVisibility},
        {"window", 1, {}, "", WaitForWindow},
    };
    args.Expect({2, 2}, "variable|visible|window name");
    return RunSubcommand(subcommands, app, args);
}

} // namespace jm
