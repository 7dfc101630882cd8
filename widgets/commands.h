// The creation commands of the standard widgets, for the shell's command table.
#pragma once

#include "tcl/args.h"

namespace jm {

struct JmAppInfo;

Obj Jm_ListboxCreateCmd(JmAppInfo& app, Args args);
Obj Jm_ScrollbarCreateCmd(JmAppInfo& app, Args args);
Obj Jm_TreeCreateCmd(JmAppInfo& app, Args args);

} // namespace jm
