// The procedures of the core's commands, for the shell's command table.
#pragma once

#include "tcl/args.h"

namespace jm {

// Declared without its definition, which is enough for the references below; a source that uses
// its members includes core/app.h.
struct JmAppInfo;

void Jm_BellCmd(JmAppInfo& app, Args args);
// args[0] is the word after the command name, so `bind . x` arrives with a count of two.
Obj Jm_BindCmd(JmAppInfo& app, Args args);
Obj Jm_BindtagsCmd(JmAppInfo& app, Args args);
Obj Jm_CursesCmd(JmAppInfo& app, Args args);
void Jm_DestroyCmd(JmAppInfo& app, Args args);
void Jm_ExitCmd(JmAppInfo& app, Args args);
Obj Jm_FocusCmd(JmAppInfo& app, Args args);
void Jm_LowerCmd(JmAppInfo& app, Args args);
Obj JmOptionCommand(JmAppInfo& app, Args args);
void Jm_RaiseCmd(JmAppInfo& app, Args args);
Obj Jm_RecorderCmd(JmAppInfo& app, Args args);
void Jm_UpdateCmd(JmAppInfo& app, Args args);
Obj Jm_VxwaitCmd(JmAppInfo& app, Args args);
Obj Jm_WinfoCmd(JmAppInfo& app, Args args);

} // namespace jm
