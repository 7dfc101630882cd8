#include "tcl/command.h"

#include "tcl/registry.h"

namespace jm {
namespace {

int Invoke(const CommandProc& proc, Tcl_Interp* interp, int count, Tcl_Obj* const* words) {
    return Trampoline(interp, [&] {
        const Obj result = proc(Args({words, static_cast<std::size_t>(count)}));
        Tcl_SetObjResult(interp, result.Get());
    });
}

} // namespace

void CreateCommand(Interp interp, const std::string& name, CommandProc proc) {
    using Shared = std::shared_ptr<const CommandProc>;
    const auto call = [](ClientData data, Tcl_Interp* caller, int count, Tcl_Obj* const* words) {
        const Shared hold = *static_cast<Shared*>(data); // the command may delete itself
        return Invoke(*hold, caller, count, words);
    };
    const auto release = [](ClientData data) {
        const std::unique_ptr<Shared> owned(static_cast<Shared*>(data));
    };
    auto data = std::make_unique<Shared>(std::make_shared<const CommandProc>(std::move(proc)));
    Tcl_CreateObjCommand(interp.Get(), name.c_str(), call, data.release(), release);
}

// The interpreter can still call a command while its delete traces run. And one that was made by
// such a trace may be freed without notice, so its token is looked up afresh rather than kept.
using Commands = Registry<OwnedCommand>;

void OwnedCommand::Create(const std::string& name) {
    const auto call = [](ClientData key, Tcl_Interp* caller, int count, Tcl_Obj* const* words) {
        OwnedCommand* command = Commands::Find(key);
        if (!command) {
            return Error(R"(invalid command name "{}")", TextOf(*words)).Deliver(caller);
        }
        const auto hold = Hold(command->owner_);
        return Invoke(command->proc_, caller, count, words);
    };
    const auto release = [](ClientData key) {
        if (OwnedCommand* command = Commands::Find(key)) {
            Commands::Remove(std::exchange(command->key_, nullptr));
            command->owner_.Enter(command->deleted_);
        }
    };
    const auto renamed = [](ClientData key, Tcl_Interp*, const char*, const char* to, int flags) {
        OwnedCommand* command = Commands::Find(key);
        if (command && (flags & TCL_TRACE_DELETE) == 0) {
            command->fullName_ = to;
        }
    };
    Tcl_Interp* interp = owner_.interp.Get();
    auto* const key = Commands::Add(*this);
    Tcl_Command token = Tcl_CreateObjCommand(interp, name.c_str(), call, key, release);
    key_ = key; // only now, as the command that had this name can run scripts when it goes
    if (token) {
        const Obj fullName;
        Tcl_GetCommandFullName(interp, token, fullName.Get());
        fullName_ = fullName.Text();
        Tcl_TraceCommand(interp, fullName_.c_str(), TCL_TRACE_RENAME, renamed, key);
    }
}

void OwnedCommand::Delete() {
    auto* const key = std::exchange(key_, nullptr);
    if (!key) {
        return;
    }
    Commands::Remove(key);
    Tcl_Interp* interp = owner_.interp.Get();
    Tcl_Command token = Tcl_FindCommand(interp, fullName_.c_str(), nullptr, TCL_GLOBAL_ONLY);
    Tcl_CmdInfo info;
    if (token && Tcl_GetCommandInfoFromToken(token, &info) != 0 && info.objClientData == key) {
        Tcl_DeleteCommandFromToken(interp, token);
    }
}

} // namespace jm
