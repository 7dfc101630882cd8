// Signals: rescuing the terminal when the process dies, and noticing when it is resized.
#pragma once

#include "base/immovable.h"

#include <csignal>
#include <string_view>

#include <termios.h>

namespace jm {

/// Until DisarmRescue, a panic or a signal that ends the process first sends `farewell` to the
/// terminal and gives it `modes`.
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

/// A descriptor that is readable from a change of the terminal's size until ForgetResize.
int WatchResizes();
void ForgetResize();

} // namespace jm
