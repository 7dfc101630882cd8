#include "tcl/interp.h"

#include <utility>

namespace jm {
namespace {

struct PendingBody {
    const std::function<void()>* body;
    Tcl_Command command = nullptr;
};

/// Deletes itself before the body runs, so that no script meets it.
int RunPendingBody(ClientData data, Tcl_Interp* interp, int /*count*/, Tcl_Obj* const* /*words*/) {
    auto& pending = *static_cast<PendingBody*>(data);
    Tcl_DeleteCommandFromToken(interp, std::exchange(pending.command, nullptr));
    (*std::exchange(pending.body, nullptr))();
    return TCL_OK;
}

} // namespace

void Interp::Check(int code) const {
    if (code != TCL_OK) {
        throw Error::FromInterp(interp_, code);
    }
}

Obj Interp::Evaluate(const Obj& script, int flags) const {
    // Each script is run once, so compiling it would not pay.
    Check(Tcl_EvalObjEx(interp_, script.Get(), flags | TCL_EVAL_DIRECT));
    Obj result(Tcl_GetObjResult(interp_));
    Tcl_ResetResult(interp_);
    return result;
}

void Interp::AsCommand(const std::function<void()>& body) const {
    // A name of no command of the script's, which it would replace.
    std::string name = "::jmvo-nest";
    while (Tcl_FindCommand(interp_, name.c_str(), nullptr, TCL_GLOBAL_ONLY) != nullptr) {
        name += '+';
    }
    PendingBody pending{&body};
    pending.command =
        Tcl_CreateObjCommand(interp_, name.c_str(), RunPendingBody, &pending, nullptr);
    const Obj word(name);
    Tcl_Obj* const words = word.Get();
    Tcl_EvalObjv(interp_, 1, &words, TCL_EVAL_GLOBAL);
    // Should the call fail before it runs, as under a limit of the script's, the body still runs.
    if (pending.command != nullptr) {
        Tcl_DeleteCommandFromToken(interp_, pending.command);
    }
    if (pending.body != nullptr) {
        body();
    }
}

std::optional<std::string> Interp::GetVar(const Obj& name) const {
    Tcl_Obj* value = Tcl_ObjGetVar2(interp_, name.Get(), nullptr, TCL_GLOBAL_ONLY);
    return value ? std::optional(std::string(TextOf(value))) : std::nullopt;
}

void Interp::SetVar(const Obj& name, const Obj& value) const {
    if (!Tcl_ObjSetVar2(interp_, name.Get(), nullptr, value.Get(),
                        TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
        throw Error::FromInterp(interp_);
    }
}

void Interp::TrySetVar(const Obj& name, const Obj& value) const {
    Tcl_ObjSetVar2(interp_, name.Get(), nullptr, value.Get(), TCL_GLOBAL_ONLY);
}

void Interp::TryAppendElement(const Obj& name, const Obj& element) const {
    // Not through the string interface, which would make the whole list a string each time.
    Tcl_ObjSetVar2(interp_, name.Get(), nullptr, element.Get(),
                   TCL_GLOBAL_ONLY | TCL_APPEND_VALUE | TCL_LIST_ELEMENT);
}

} // namespace jm
