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
        interp.Check(
            info.objProc(info.objClientData, interp.Get(), Saturate(words.size()), words.data()));
        return Obj(Tcl_GetObjResult(interp.Get()));
    }

    Obj PassOn(Args args) const { return PassOn(args, args.Words()); }

    JmAppInfo& app;
    Interp interp; // the command's own, the toolkit's or one that it made
    std::string name;
    Tcl_CmdInfo info{};
    bool deleted = false;
};

using SharedCommand = std::shared_ptr<JmSavedCommand>;

/// The command is followed through any renaming, up to its deletion.
SharedCommand MoveAside(JmAppInfo& app, Interp interp, const char* name) {
    auto saved =
        std::make_shared<JmSavedCommand>(JmSavedCommand{app, interp, Format("____{}", name)});
    interp.EvalGlobal(Obj::List({"rename", name, saved->name}));
    Tcl_GetCommandInfo(interp.Get(), saved->name.c_str(), &saved->info);
    const auto gone = [](ClientData data, Tcl_Interp*, const char*, const char*, int) {
        const std::unique_ptr<SharedCommand> owned(static_cast<SharedCommand*>(data));
        (*owned)->deleted = true;
    };
    Tcl_TraceCommand(interp.Get(), saved->name.c_str(), TCL_TRACE_DELETE, gone,
                     std::make_unique<SharedCommand>(saved).release());
    return saved;
}

/// Whether the word reaches the terminal's channel `standard`: under one of the names that the
/// standard channels always have, even where it names nothing, or as the channel that it names in
/// the interpreter, whatever is stacked on it and whatever it is called.
bool Reaches(Interp interp, std::string_view word, int standard) {
    using Names = std::array<std::string_view, 2>;
    const Names names = standard == TCL_STDIN ? Names{"stdin", "file0"} : Names{"stdout", "file1"};
    if (std::ranges::find(names, word) != names.end()) {
        return true;
    }
    Tcl_Channel terminal = Tcl_GetStdChannel(standard);
    Tcl_Channel named = Tcl_GetChannel(interp.Get(), std::string(word).c_str(), nullptr);
    if (!named) {
        Tcl_ResetResult(interp.Get()); // the message of a name that is no channel's
    }
    return terminal && named && Tcl_GetTopChannel(named) == Tcl_GetTopChannel(terminal);
}

bool IsStandardInput(Interp interp, std::string_view word) {
    return Reaches(interp, word, TCL_STDIN);
}

bool IsStandardOutput(Interp interp, std::string_view word) {
    return Reaches(interp, word, TCL_STDOUT);
}

bool IsTerminal(Interp interp, std::string_view word) {
    return IsStandardInput(interp, word) || IsStandardOutput(interp, word);
}

Error Refusal(std::string_view action, std::string_view channel) {
    return Error(R"(may not {} fileId "{}" while in toolkit)", action, channel);
}

/// Refuses standard input as any of the first `count` arguments.
void RefuseInput(Interp interp, Args args, std::size_t count, std::string_view action) {
    for (std::size_t i = 0; i < std::min(count, args.Count()); ++i) {
        if (IsStandardInput(interp, args[i])) {
            throw Refusal(action, args[i]);
        }
    }
}

/// Refuses the terminal's channel as the first of `least` to `most` arguments. Other numbers of
/// arguments are left to the command, which reports its own error.
void RefuseTerminal(Interp interp, Args args, std::size_t least, std::size_t most,
                    std::string_view action) {
    if (args.Count() >= least && args.Count() <= most && IsTerminal(interp, args[0])) {
        throw Refusal(action, args[0]);
    }
}

/// Writing to standard output writes to standard error: the argument at `index` is replaced by
/// "stderr", or with `insert` it is put before that argument.
Obj PassOnToStandardError(const JmSavedCommand& saved, Args args, std::size_t index,
                          bool insert = false) {
    const Obj channel("stderr");
    std::vector<Tcl_Obj*> words(args.Words().begin(), args.Words().end());
    if (insert) {
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(index), channel.Get());
    } else {
        words[index] = channel.Get();
    }
    return saved.PassOn(args, words);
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

/// ?-nonewline? ?channelId? string, or the old form channelId string nonewline.
Obj GuardedPutsCmd(const JmSavedCommand& saved, Args args) {
    const std::size_t switches = args.Count() > 1 && args[0] == "-nonewline" ? 1 : 0;
    const std::size_t rest = args.Count() - switches;
    if (rest == 1) {
        return PassOnToStandardError(saved, args, switches, true);
    }
    if ((rest == 2 || (rest == 3 && switches == 0)) &&
        IsStandardOutput(saved.interp, args[switches])) {
        return PassOnToStandardError(saved, args, switches);
    }
    return saved.PassOn(args);
}

/// channelId ?read|write?
Obj GuardedCloseCmd(const JmSavedCommand& saved, Args args) {
    RefuseTerminal(saved.interp, args, 1, 2, "close");
    return saved.PassOn(args);
}

Obj GuardedFlushCmd(const JmSavedCommand& saved, Args args) {
    RefuseTerminal(saved.interp, args, 1, 1, "flush");
    return saved.PassOn(args);
}

Obj GuardedReadCmd(const JmSavedCommand& saved, Args args) {
    RefuseInput(saved.interp, args, 2, "read from");
    return saved.PassOn(args);
}

Obj GuardedGetsCmd(const JmSavedCommand& saved, Args args) {
    RefuseInput(saved.interp, args, 1, "gets from");
    return saved.PassOn(args);
}

/// What stays inside the interpreter's buffers. Every other option changes the terminal itself:
/// whether it blocks, which is shared with the toolkit's output, or its line settings.
bool IsBufferOption(std::string_view option) {
    const auto abbreviates = [&](std::string_view name) {
        return option.size() > 1 && name.starts_with(option);
    };
    constexpr std::string_view buffer[] = {"-buffering", "-buffersize", "-encoding", "-eofchar",
                                           "-translation"};
    constexpr std::string_view terminal[] = {"-blocking", "-closemode", "-handshake",  "-inputmode",
                                             "-mode",     "-timeout",   "-ttycontrol", "-xchar"};
    return std::ranges::any_of(buffer, abbreviates) && std::ranges::none_of(terminal, abbreviates);
}

/// channelId ?optionName? ?value optionName value...?: reading the options is harmless. Setting
/// one of standard input is not: the interpreter then watches the terminal for the channel itself,
/// in place of the toolkit, and no key is read again.
Obj GuardedConfigureCmd(const JmSavedCommand& saved, Args args) {
    if (args.Count() > 2 && IsStandardInput(saved.interp, args[0])) {
        throw Refusal("read from", args[0]);
    }
    if (args.Count() > 2 && IsStandardOutput(saved.interp, args[0])) {
        for (std::size_t i = 1; i < args.Count(); i += 2) {
            if (!IsBufferOption(args[i])) {
                throw Refusal("flush", args[0]);
            }
        }
    }
    return saved.PassOn(args);
}

/// channelId event ?script?: a handler of standard input would take the toolkit's place.
Obj GuardedEventCmd(const JmSavedCommand& saved, Args args) {
    if (args.Count() == 3 && IsStandardInput(saved.interp, args[0])) {
        throw Refusal("read from", args[0]);
    }
    return saved.PassOn(args);
}

/// input output ?-size size? ?-command callback?
Obj GuardedCopyCmd(const JmSavedCommand& saved, Args args) {
    RefuseInput(saved.interp, args, 1, "read from");
    if (args.Count() >= 2 && IsStandardOutput(saved.interp, args[1])) {
        return PassOnToStandardError(saved, args, 1);
    }
    return saved.PassOn(args);
}

/// channelId ...: seeking and truncating write what is waiting first.
Obj GuardedSeekCmd(const JmSavedCommand& saved, Args args) {
    RefuseTerminal(saved.interp, args, 1, 3, "flush");
    return saved.PassOn(args);
}

/// channelId ...: a transformation of standard input watches the terminal for itself, in place of
/// the toolkit, and so does the channel once it is removed.
Obj GuardedPushCmd(const JmSavedCommand& saved, Args args) {
    RefuseInput(saved.interp, args, 1, "read from");
    return saved.PassOn(args);
}

/// channelId: popping a channel without a transformation to remove is documented to close it.
Obj GuardedPopCmd(const JmSavedCommand& saved, Args args) {
    RefuseInput(saved.interp, args, 1, "read from");
    if (args.Count() == 1 && IsStandardOutput(saved.interp, args[0])) {
        Tcl_Channel channel =
            Tcl_GetChannel(saved.interp.Get(), std::string(args[0]).c_str(), nullptr);
        if (channel && !Tcl_GetStackedChannel(Tcl_GetTopChannel(channel))) {
            throw Refusal("close", args[0]);
        }
    }
    return saved.PassOn(args);
}

void GuardInterp(JmAppInfo& app, Interp interp);

/// An interpreter that a script makes shares the terminal's channels, and gets the same guards.
Obj GuardedInterpCmd(const JmSavedCommand& saved, Args args) {
    Obj result = saved.PassOn(args);
    if (Tcl_Interp* made = InterpMadeBy(saved.interp, args, result)) {
        GuardInterp(saved.app, Interp(made));
    }
    return result;
}

using GuardProc = Obj (*)(const JmSavedCommand&, Args);

/// Each way to a channel command: the subcommand of chan, the command of its own, and whether that
/// command is moved aside to a name with "____" before it, or guarded in place. What is not here
/// cannot change the terminal: names, tell, eof, blocked, pending, create, pipe, postevent.
struct Guard {
    const char* subcommand;
    const char* command;
    bool moved;
    GuardProc proc;
};

constexpr Guard guards[] = {
    {nullptr, "exec", true, GuardedExecCmd},
    {"puts", "puts", true, GuardedPutsCmd},
    {"close", "close", true, GuardedCloseCmd},
    {"flush", "flush", true, GuardedFlushCmd},
    {"read", "read", true, GuardedReadCmd},
    {"gets", "gets", true, GuardedGetsCmd},
    {"configure", "fconfigure", false, GuardedConfigureCmd},
    {"event", "fileevent", false, GuardedEventCmd},
    {"copy", "fcopy", false, GuardedCopyCmd},
    {"seek", "seek", false, GuardedSeekCmd},
    {"truncate", nullptr, false, GuardedSeekCmd},
    {"push", nullptr, false, GuardedPushCmd},
    {"pop", nullptr, false, GuardedPopCmd},
    {nullptr, "interp", false, GuardedInterpCmd},
};

/// Guards each command once, however many ways lead to it.
class Guarding {
public:
    Guarding(JmAppInfo& app, Interp interp) : app_(app), interp_(interp) {
        // A safe interpreter may lack some of them.
        if (Tcl_Eval(interp.Get(), "namespace ensemble configure ::chan -map") == TCL_OK) {
            map_ = Obj(Tcl_GetObjResult(interp.Get()));
        }
        Tcl_ResetResult(interp.Get());
    }

    void Install(const Guard& guard) {
        if (guard.command && guard.moved &&
            Tcl_FindCommand(interp_.Get(), guard.command, nullptr, 0)) {
            CreateCommand(interp_, guard.command,
                          [proc = guard.proc, saved = MoveAside(app_, interp_, guard.command)](
                              Args args) { return proc(*saved, args); });
        } else if (guard.command) {
            InPlace(guard.command, guard.proc);
        }
        Tcl_Obj* target = nullptr;
        if (guard.subcommand) {
            Tcl_DictObjGet(nullptr, map_.Get(), Obj(guard.subcommand).Get(), &target);
        }
        if (target) {
            // Every way to a subcommand, by its prefixes or by another ensemble, leads here.
            InPlace(std::string(TextOf(target)), guard.proc);
        }
    }

    /// A hidden command is guarded in place, so that it stays guarded once it is exposed, as any
    /// command does once it is hidden.
    void InstallHidden(const Guard& guard) {
        constexpr const char* exposedAs = "____guarding";
        if (guard.command && Tcl_ExposeCommand(interp_.Get(), guard.command, exposedAs) == TCL_OK) {
            InPlace(exposedAs, guard.proc);
            Tcl_HideCommand(interp_.Get(), exposedAs, guard.command);
        }
        Tcl_ResetResult(interp_.Get());
    }

private:
    void InPlace(std::string name, GuardProc proc) {
        Tcl_Command token = Tcl_FindCommand(interp_.Get(), name.c_str(), nullptr, 0);
        if (!token || std::ranges::find(guarded_, token) != guarded_.end()) {
            return;
        }
        guarded_.push_back(token);
        auto saved =
            std::make_shared<JmSavedCommand>(JmSavedCommand{app_, interp_, std::move(name)});
        saved->info = ReplaceCommand(interp_, saved->name,
                                     [proc, saved](Args args) { return proc(*saved, args); });
    }

    JmAppInfo& app_;
    Interp interp_;
    Obj map_;
    std::vector<Tcl_Command> guarded_;
};

void GuardInterp(JmAppInfo& app, Interp interp) {
    Guarding guarding(app, interp);
    for (const Guard& guard : guards) {
        guarding.Install(guard);
        guarding.InstallHidden(guard);
    }
}

} // namespace

void InstallGuards(JmAppInfo& app) {
    GuardInterp(app, app.interp);
}

} // namespace jm
