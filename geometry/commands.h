// The commands of the geometry managers, for the shell's command table.
#pragma once

#include "tcl/args.h"

namespace jm {

struct JmAppInfo;

Obj Jm_GridCommand(JmAppInfo& app, Args args);
Obj Jm_PackCommand(JmAppInfo& app, Args args);
Obj Jm_PlaceCommand(JmAppInfo& app, Args args);

} // namespace jm
