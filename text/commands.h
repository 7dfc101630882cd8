// The command that makes text widgets.
#pragma once

#include "tcl/args.h"

namespace jm {

struct JmAppInfo;

Obj Jm_TextCreateCmd(JmAppInfo& app, Args args);

} // namespace jm
