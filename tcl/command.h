// Commands of the interpreter that are written in C++.
#pragma once

#include "tcl/args.h"
#include "tcl/record.h"

#include <functional>

namespace jm {

/// Returns the command's result or throws its Error.
using CommandProc = std::function<Obj(Args)>;

/// Creates a command that lives until a script deletes it.
void CreateCommand(Interp interp, const std::string& name, CommandProc proc);

/// Gives the command `name` another procedure, in place: it keeps its name, and every way that
/// leads to it, such as an ensemble's map or an alias, now leads to `proc`. Returns what it was,
/// for `proc` to call. The former deletion procedure runs when the command is deleted.
Tcl_CmdInfo ReplaceCommand(Interp interp, const std::string& name, CommandProc proc);

/// The interpreter that a call of the interp command made, given its arguments and its result; none
/// for a call of another subcommand.
Tcl_Interp* InterpMadeBy(Interp interp, Args args, const Obj& result);

/// A command that is a member of the record it works on, and follows it through renaming.
class OwnedCommand : Immovable {
public:
    /// `deleted` runs when a script deletes the command.
    OwnedCommand(Record& owner, CommandProc proc, std::function<void()> deleted)
        : owner_(owner), proc_(std::move(proc)), deleted_(std::move(deleted)) {}
    ~OwnedCommand() { Delete(); }

    // Both can run scripts: the traces of the command that goes.
    void Create(const std::string& name);
    void Delete();

private:
    Record& owner_;
    CommandProc proc_;
    std::function<void()> deleted_;
    ClientData key_ = nullptr; // while the command exists
    std::string fullName_;
};

} // namespace jm
