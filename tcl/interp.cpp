#include "tcl/interp.h"

#include <utility>

namespace jm {
namespace {

constexpr const char* nestingCommand = "::jm::Nest";

const std::function<void()>* pendingBody = nullptr;

/// A script that calls it does nothing.
int RunPendingBody(ClientData /*data*/, Tcl_Interp* /*interp*/, int /*count*/,
                   Tcl_Obj* const* /*words*/) {
    if (const auto* body = std::exchange(pendingBody, nullptr)) {
        (*body)();
    }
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
    Tcl_CmdInfo info{};
    if (Tcl_GetCommandInfo(interp_, nestingCommand, &info) == 0 || info.objProc != RunPendingBody) {
        Tcl_CreateObjCommand(interp_, nestingCommand, RunPendingBody, nullptr, nullptr);
    }
    const auto* const enclosing = std::exchange(pendingBody, &body);
    const Obj name(nestingCommand);
    Tcl_Obj* const word = name.Get();
    Tcl_EvalObjv(interp_, 1, &word, TCL_EVAL_GLOBAL);
    // A trace of the command may have kept it from running.
    if (std::exchange(pendingBody, enclosing) == &body) {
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
