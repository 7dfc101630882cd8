// The commands of the geometry managers, for the shell's command table.
#pragma once

#include "tcl/args.h"

namespace jm {

struct JmAppInfo;

Obj Jm_PackCommand(JmAppInfo& app, Args args);

} // namespace jm
