// Following the writes and unsets of a global variable.
#pragma once

#include "tcl/record.h"

#include <functional>
#include <optional>
#include <string>

namespace jm {

enum class VariableEvent { written, unset };

/// A member of the record it calls. It outlasts an unset of its variable, and unregisters itself.
class VariableTrace : Immovable {
public:
    VariableTrace(Record& owner, std::function<void(VariableEvent)> changed)
        : owner_(owner), changed_(std::move(changed)) {}
    ~VariableTrace() { Stop(); }

    /// Follows `name` from now on, in place of any other. Throws if it cannot be traced.
    void Follow(const std::string& name);

    /// The same, but follows nothing if it cannot be traced.
    void TryFollow(const std::string& name);

    void Stop();

private:
    static char* Traced(ClientData data, Tcl_Interp* interp, const char* name, const char* element,
                        int flags);
    bool Register(const std::string& name, int extraFlags);

    Record& owner_;
    std::function<void(VariableEvent)> changed_;
    std::optional<std::string> name_;
    ClientData key_ = nullptr;
};

} // namespace jm
