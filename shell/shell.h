// The life of the shell: start-up, the script or the start-up file, the main loop and the exit.
#pragma once

#include "tcl/interp.h"

#include <span>

namespace jm {

/// `appInit` prepares the interpreter, and throws if it cannot.
[[noreturn]] void Jm_Main(std::span<char* const> commandLine, void (*appInit)(Interp));

/// Handles events for as long as the main window exists.
void Jm_MainLoop();

} // namespace jm
