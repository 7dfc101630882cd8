#include "tcl/error.h"

#include "tcl/obj.h"

#include <cstdlib>

namespace jm {

Error Error::FromInterp(Tcl_Interp* interp, int code) {
    Error error("{}", TextOf(Tcl_GetObjResult(interp)));
    error.state_ = std::make_shared<SavedState>(interp, code);
    Tcl_ResetResult(interp);
    return error;
}

Error Error::FromPosix(Tcl_Interp* interp, int number, std::string_view opening,
                       std::string_view closing) {
    Tcl_SetErrno(number);
    const char* meaning = Tcl_PosixError(interp);
    Tcl_SetObjResult(interp, Obj(Format("{}{}{}", opening, meaning, closing)).Get());
    return FromInterp(interp);
}

void Error::AddContext(std::string_view note) {
    context_ += Format("\n    ({})", note);
}

void Error::AppendMessage(const Error& later) {
    message_ += later.message_;
    state_ = nullptr; // its result would hide the longer message
}

int Error::Deliver(Tcl_Interp* interp) {
    int code = TCL_ERROR;
    if (const auto state = std::exchange(state_, nullptr)) {
        code = state->Restore(interp);
    } else {
        Tcl_ResetResult(interp);
        Tcl_SetObjResult(interp, Obj(message_).Get());
    }
    if (!context_.empty()) {
        Tcl_AddErrorInfo(interp, context_.c_str());
    }
    return code;
}

void Panic(std::string_view message) {
    Tcl_Panic("%s", std::string(message).c_str());
    std::abort();
}

} // namespace jm
