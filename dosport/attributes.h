// The attributes of DOS files, as `file attributes` reads and sets them.
#pragma once

#include "dosport/machine.h"
#include "tcl/args.h"
#include "tcl/interp.h"

namespace jm {

/// `args` is a file's name, then nothing, an option, or options with their values.
Obj DosFileAttributes(Interp interp, const DosMachine& machine, Args args);

} // namespace jm
