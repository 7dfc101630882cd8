// Loading the toolkit into an interpreter.
#pragma once

#include "tcl/interp.h"

namespace jm {

/// Initialises the interpreter and the toolkit; throws if either fails.
void AppInit(Interp interp);

/// The initialisation procedure of the package Jm. Only its first call creates a main window.
int Jm_Init(Tcl_Interp* interp);

} // namespace jm
