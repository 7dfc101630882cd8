#include "tcl/variable_trace.h"

#include "tcl/registry.h"

#include <utility>

namespace jm {
namespace {

constexpr int traceFlags = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES | TCL_TRACE_UNSETS;

// A trace cannot always be removed: not while its variable is being unset, and not once `upvar`
// has given the name to another variable.
using LiveTraces = Registry<VariableTrace>;

} // namespace

void VariableTrace::Follow(const std::string& name) {
    if (!Register(name, TCL_LEAVE_ERR_MSG)) {
        throw Error::FromInterp(owner_.interp.Get());
    }
}

void VariableTrace::TryFollow(const std::string& name) {
    Register(name, 0);
}

bool VariableTrace::Register(const std::string& name, int extraFlags) {
    Stop();
    key_ = LiveTraces::Add(*this);
    if (Tcl_TraceVar2(owner_.interp.Get(), name.c_str(), nullptr, traceFlags | extraFlags, Traced,
                      key_) != TCL_OK) {
        LiveTraces::Remove(key_);
        return false;
    }
    name_ = name;
    return true;
}

void VariableTrace::Stop() {
    if (const auto name = std::exchange(name_, std::nullopt)) {
        LiveTraces::Remove(key_);
        Tcl_UntraceVar2(owner_.interp.Get(), name->c_str(), nullptr, traceFlags, Traced, key_);
    }
}

char* VariableTrace::Traced(ClientData data, Tcl_Interp* interp, const char* /*name*/,
                            const char* /*element*/, int flags) {
    VariableTrace* const found = LiveTraces::Find(data);
    if (!found || Tcl_InterpDeleted(interp)) {
        return nullptr;
    }
    VariableTrace& trace = *found;
    trace.owner_.Enter([&] {
        if ((flags & TCL_TRACE_DESTROYED) != 0) {
            trace.TryFollow(std::string(trace.name_.value()));
        }
        trace.changed_((flags & TCL_TRACE_UNSETS) != 0 ? VariableEvent::unset
                                                       : VariableEvent::written);
    });
    return nullptr;
}

} // namespace jm
