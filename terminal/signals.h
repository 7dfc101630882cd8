// Signals: rescuing the terminal when the process dies or stops, and noticing when it needs
// its picture again.
#pragma once

#include "base/immovable.h"

#include <csignal>
#include <string_view>

namespace jm {

/// Notes the terminal as the program found it: its line settings, and the file status flags of
/// standard input, output and error. Those belong to the open terminal, which every program on it
/// shares, so that any of them can make it non-blocking for the others. Once a process; from then
/// on the process puts them back whenever it ends, even if its standard descriptors have gone.
void NoteTerminal();

/// Puts back what NoteTerminal found.
void RestoreTerminal();

/// Until DisarmRescue, a panic, or a signal that ends or stops the process, or the end of the
/// process, first sends `farewell` to the terminal and restores it.
void ArmRescue(std::string_view farewell);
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
