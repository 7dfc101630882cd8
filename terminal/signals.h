// Signals: rescuing the terminal when the process dies or stops, and noticing when it needs
// its picture again.
#pragma once

#include "base/immovable.h"

#include <csignal>
#include <string_view>

#include <termios.h>

namespace jm {

/// Until DisarmRescue, a panic or a signal that ends or stops the process first sends `farewell`
/// to the terminal and gives it `modes`.
void ArmRescue(std::string_view farewell, const termios& modes);
void DisarmRescue();

/// While it lives, the interrupt signal does not end the process.
class IgnoredInterrupt : Immovable {
public:
    IgnoredInterrupt();
    ~IgnoredInterrupt();

private:
    struct sigaction former_ {};
};

/// Whether the process has been stopped since ArmRescue, so that others have had the terminal.
bool WasStopped();

/// A descriptor that is readable from a change of the terminal's size, or the end of a stop, until
/// ForgetDisturbance.
int WatchDisturbances();
void ForgetDisturbance();

} // namespace jm
