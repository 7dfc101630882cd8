// The drives of a DOS machine.
#pragma once

#include "dosport/machine.h"
#include "tcl/obj.h"

namespace jm {

/// The list of the drives' roots, such as "a:/ c:/".
Obj DosListVolumes(const DosMachine& machine);

} // namespace jm
