// The life of the shell: start-up, the script or the start-up file, the main loop and the exit.
#pragma once

#include "tcl/interp.h"

#include <span>

namespace jm {

/// `appInit` prepares the interpreter, and throws if it cannot. `platformInit` may replace the
/// host's settings of the process before there is an interpreter.
[[noreturn]] void Jm_Main(std::span<char* const> commandLine, void (*appInit)(Interp),
                          void (*platformInit)() = nullptr);

/// Handles events for as long as the main window exists.
void Jm_MainLoop();

} // namespace jm
