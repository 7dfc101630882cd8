#include "tcl/command.h"

#include "base/words.h"
#include "tcl/parse.h"
#include "tcl/registry.h"

namespace jm {
namespace {

int Invoke(const CommandProc& proc, Tcl_Interp* interp, int count, Tcl_Obj* const* words) {
    return Trampoline(interp, [&] {
        const Obj result = proc(Args({words, static_cast<std::size_t>(count)}));
        Tcl_SetObjResult(interp, result.Get());
    });
}

using SharedProc = std::shared_ptr<const CommandProc>;

int CallShared(ClientData data, Tcl_Interp* caller, int count, Tcl_Obj* const* words) {
    const SharedProc hold = *static_cast<SharedProc*>(data); // the command may delete itself
    return Invoke(*hold, caller, count, words);
}

} // namespace

void CreateCommand(Interp interp, const std::string& name, CommandProc proc) {
    const auto release = [](ClientData data) {
        const std::unique_ptr<SharedProc> owned(static_cast<SharedProc*>(data));
    };
    auto data = std::make_unique<SharedProc>(std::make_shared<const CommandProc>(std::move(proc)));
    Tcl_CreateObjCommand(interp.Get(), name.c_str(), CallShared, data.release(), release);
}

Tcl_CmdInfo ReplaceCommand(Interp interp, const std::string& name, CommandProc proc) {
    struct Replacement {
        SharedProc proc;
        Tcl_CmdInfo former;
    };
    Tcl_CmdInfo info{};
    if (Tcl_GetCommandInfo(interp.Get(), name.c_str(), &info) == 0) {
        throw Error(R"(invalid command name "{}")", name);
    }
    auto data = std::make_unique<Replacement>(
        Replacement{std::make_shared<const CommandProc>(std::move(proc)), info});
    Tcl_CmdInfo replaced = info;
    // The procedure of the string interface stays, as it calls whatever the object one is.
    replaced.objProc = CallShared;
    replaced.objClientData = &data->proc;
    replaced.deleteProc = [](ClientData deleteData) {
        const std::unique_ptr<Replacement> owned(static_cast<Replacement*>(deleteData));
        if (owned->former.deleteProc) {
            owned->former.deleteProc(owned->former.deleteData);
        }
    };
    replaced.deleteData = data.release();
    Tcl_SetCommandInfo(interp.Get(), name.c_str(), &replaced);
    return info;
}

Tcl_Interp* InterpMadeBy(Interp interp, Args args, const Obj& result) {
    if (args.Empty() || !Abbreviates(args[0], "create")) {
        return nullptr;
    }
    // A path of one element is the child's name as it stands, with any braces.
    const Obj path = SplitList(result).size() > 1 ? result : Obj::List({result});
    return Tcl_GetChild(interp.Get(), Tcl_GetString(path.Get()));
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
    // The command answers until its deletion procedure is done, as it does when its record goes
    // first: what that procedure sets off, such as a FocusOut binding, may still call it.
    const auto release = [](ClientData key) {
        if (OwnedCommand* command = Commands::Find(key)) {
            command->owner_.Enter(command->deleted_);
        }
        if (OwnedCommand* command = Commands::Find(key)) {
            Commands::Remove(std::exchange(command->key_, nullptr));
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
