// Giving an interpreter that was compiled for the host the settings and commands of DOS.
#pragma once

#include "dosport/machine.h"
#include "tcl/interp.h"

namespace jm {

/// Selects drive-letter path rules for the process. Tcl_FindExecutable undoes this.
void DosInitPlatform();

/// Sets the platform variables and replaces the commands that differ on DOS, here and in every
/// interpreter that this one creates. It comes after Tcl_Init, which would look for its library
/// where DOS keeps it. `machine` must outlive them all.
void DosInitInterp(Interp interp, const DosMachine& machine);

} // namespace jm
