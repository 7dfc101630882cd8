// How the event loop waits for files and timers. The interpreter's own way hands every wait to a
// second thread and back, even one that takes no time, and that was most of the time a key took.
#pragma once

namespace jm {

/// Makes each thread do its own waiting. Must come before any other use of the interpreter.
void InstallNotifier();

} // namespace jm
