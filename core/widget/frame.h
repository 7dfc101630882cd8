// The frame and the toplevel: a rectangle, with or without a border, that holds other windows.
#pragma once

#include "core/window/window.h"
#include "tcl/args.h"

namespace jm {

/// The commands `frame` and `toplevel`, told apart by the name they are called by.
Obj Jm_FrameCreateCmd(JmAppInfo& app, Args args);

/// Makes a frame of a window that has its class.
void JmFrameInstall(JmWindowRec& window, Args pairs);

} // namespace jm
