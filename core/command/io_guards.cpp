#include "core/command/io_guards.h"

#include "core/app.h"
#include "tcl/command.h"
#include "terminal/signals.h"

namespace jm {
namespace {

// No guard looks at a word that may be data: that would make a string copy of binary data.

/// A command that was moved out of the way of its guard.
struct JmSavedCommand {
    /// Calls it with these arguments, under the name by which the guard was called.
    Obj PassOn(Args args, std::span<Tcl_Obj* const> arguments) const {
        if (deleted) {
            throw Error(R"(invalid command name "{}")", name);
        }
        const Obj calledAs(args.Command());
        std::vector words{calledAs.Get()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        Tcl_Interp* interp = app.interp.Get();
        app.interp.Check(
            info.objProc(info.objClientData, interp, Saturate(words.size()), words.data()));
        return Obj(Tcl_GetObjResult(interp));
    }

    Obj PassOn(Args args) const { return PassOn(args, args.Words()); }

    JmAppInfo& app;
    std::string name;
    Tcl_CmdInfo info{};
    bool deleted = false;
};

using SharedCommand = std::shared_ptr<JmSavedCommand>;

/// The command is followed through any renaming, up to its deletion.
SharedCommand MoveAside(JmAppInfo& app, const char* name) {
    auto saved = std::make_shared<JmSavedCommand>(JmSavedCommand{app, Format("____{}", name)});
    app.interp.EvalGlobal(Obj::List({"rename", name, saved->name}));
    Tcl_GetCommandInfo(app.interp.Get(), saved->name.c_str(), &saved->info);
    const auto gone = [](ClientData data, Tcl_Interp*, const char*, const char*, int) {
        const std::unique_ptr<SharedCommand> owned(static_cast<SharedCommand*>(data));
        (*owned)->deleted = true;
    };
    Tcl_TraceCommand(app.interp.Get(), saved->name.c_str(), TCL_TRACE_DELETE, gone,
                     std::make_unique<SharedCommand>(saved).release());
    return saved;
}

bool IsStandardInput(std::string_view channel) {
    return channel == "stdin" || channel == "file0";
}

bool IsStandardOutput(std::string_view channel) {
    return channel == "stdout" || channel == "file1";
}

Error Refusal(std::string_view action, std::string_view channel) {
    return Error(R"(may not {} fileId "{}" while in toolkit)", action, channel);
}

/// Refuses standard input as any of the first `count` arguments.
void RefuseInput(Args args, std::size_t count, std::string_view action) {
    for (std::size_t i = 0; i < std::min(count, args.Count()); ++i) {
        if (IsStandardInput(args[i])) {
            throw Refusal(action, args[i]);
        }
    }
}

void RefuseTerminal(Args args, std::string_view action) {
    if (args.Count() == 1 && (IsStandardInput(args[0]) || IsStandardOutput(args[0]))) {
        throw Refusal(action, args[0]);
    }
}

/// While it lives the terminal belongs to a child program, and so does the interrupt key.
class TerminalLoan : Immovable {
public:
    explicit TerminalLoan(Terminal& terminal) : terminal_(terminal) { terminal_.Suspend(); }
    ~TerminalLoan() { terminal_.Resume(); }

private:
    IgnoredInterrupt interrupt_;
    Terminal& terminal_;
};

Obj GuardedExecCmd(const JmSavedCommand& saved, Args args) {
    if (args.Empty() || args[0] != "-endwin") {
        return saved.PassOn(args);
    }
    const TerminalLoan loan(saved.app.terminal);
    return saved.PassOn(args.Drop(1));
}

Obj GuardedPutsCmd(const JmSavedCommand& saved, Args args) {
    const std::size_t switches = args.Count() > 1 && args[0] == "-nonewline" ? 1 : 0;
    const Args rest = args.Drop(switches);
    if (rest.Count() != 1 && (rest.Count() != 2 || !IsStandardOutput(rest[0]))) {
        return saved.PassOn(args);
    }
    const Obj channel("stderr");
    const std::array redirected{args.Words().front(), channel.Get(), args.Words().back()};
    return saved.PassOn(args, std::span(redirected).last(switches + 2));
}

Obj GuardedCloseCmd(const JmSavedCommand& saved, Args args) {
    RefuseTerminal(args, "close");
    return saved.PassOn(args);
}

Obj GuardedFlushCmd(const JmSavedCommand& saved, Args args) {
    RefuseTerminal(args, "flush");
    return saved.PassOn(args);
}

Obj GuardedReadCmd(const JmSavedCommand& saved, Args args) {
    RefuseInput(args, 2, "read from");
    return saved.PassOn(args);
}

Obj GuardedGetsCmd(const JmSavedCommand& saved, Args args) {
    RefuseInput(args, 1, "gets from");
    return saved.PassOn(args);
}

struct Guard {
    const char* name;
    Obj (*proc)(const JmSavedCommand&, Args);
};

constexpr Guard guards[] = {
    {"exec", GuardedExecCmd},   {"puts", GuardedPutsCmd}, {"close", GuardedCloseCmd},
    {"flush", GuardedFlushCmd}, {"read", GuardedReadCmd}, {"gets", GuardedGetsCmd},
};

} // namespace

void InstallGuards(JmAppInfo& app) {
    for (const Guard& guard : guards) {
        CreateCommand(app.interp, guard.name,
                      [guard, saved = MoveAside(app, guard.name)](Args args) {
                          return guard.proc(*saved, args);
                      });
    }
}

} // namespace jm
