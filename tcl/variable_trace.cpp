#include "tcl/variable_trace.h"

#include <bit>
#include <unordered_map>

namespace jm {
namespace {

constexpr int traceFlags = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES | TCL_TRACE_UNSETS;

// A trace cannot always be removed: not while its variable is being unset, and not once `upvar`
// has given the name to another variable. So the interpreter is given a number rather than an
// address, and a number that is no longer in this table is ignored.
std::unordered_map<std::uintptr_t, VariableTrace*>& LiveTraces() {
    static auto& traces = *new std::unordered_map<std::uintptr_t, VariableTrace*>; // outlives exit
    return traces;
}

std::uintptr_t lastId = 0;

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
    id_ = ++lastId;
    if (Tcl_TraceVar2(owner_.interp.Get(), name.c_str(), nullptr, traceFlags | extraFlags, Traced,
                      std::bit_cast<ClientData>(id_)) != TCL_OK) {
        return false;
    }
    name_ = name;
    LiveTraces().emplace(id_, this);
    return true;
}

void VariableTrace::Stop() {
    if (const auto name = std::exchange(name_, std::nullopt)) {
        LiveTraces().erase(id_);
        Tcl_UntraceVar2(owner_.interp.Get(), name->c_str(), nullptr, traceFlags, Traced,
                        std::bit_cast<ClientData>(id_));
    }
}

char* VariableTrace::Traced(ClientData data, Tcl_Interp* interp, const char* /*name*/,
                            const char* /*element*/, int flags) {
    const auto found = LiveTraces().find(std::bit_cast<std::uintptr_t>(data));
    if (found == LiveTraces().end() || Tcl_InterpDeleted(interp)) {
        return nullptr;
    }
    VariableTrace& trace = *found->second;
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
