// The lifetime rule.
//
// Almost any call can run a script, and a script can destroy anything. So whoever is on the stack
// keeps a record alive, and asks afterwards whether it is still in use. Every way into C++ from the
// interpreter (commands, idle calls, timers, file handlers, traces) names the Record that owns it
// and takes that hold.
#pragma once

#include "base/immovable.h"
#include "tcl/interp.h"

#include <concepts>
#include <memory>

namespace jm {

/// Something that callbacks can reach. Always owned through a shared_ptr.
class Record : public std::enable_shared_from_this<Record>, Immovable {
public:
    explicit Record(Interp interpreter) : interp(interpreter) {}
    virtual ~Record() = default;

    /// Runs a callback with this record held; an error of it is a background error.
    void Enter(std::invocable auto&& callback) noexcept {
        if (const auto hold = weak_from_this().lock()) {
            interp.InBackground(callback);
        }
    }

    const Interp interp;
};

/// Keeps `record` alive for as long as the result is kept.
template <std::derived_from<Record> Rec>
[[nodiscard]] std::shared_ptr<Rec> Hold(Rec& record) {
    return {record.shared_from_this(), &record};
}

} // namespace jm
