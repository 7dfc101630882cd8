// The creation commands of the standard widgets, for the shell's command table.
#pragma once

#include "tcl/args.h"

namespace jm {

struct JmAppInfo;

/// The commands `label`, `button`, `checkbutton` and `radiobutton`, told apart by their initial.
Obj Jm_ButtonFamilyCreateCmd(JmAppInfo& app, Args args);

Obj Jm_EntryCreateCmd(JmAppInfo& app, Args args);
Obj Jm_ListboxCreateCmd(JmAppInfo& app, Args args);
Obj Jm_MenuCreateCmd(JmAppInfo& app, Args args);
Obj Jm_MenubuttonCreateCmd(JmAppInfo& app, Args args);
Obj Jm_MessageCreateCmd(JmAppInfo& app, Args args);
Obj Jm_ScrollbarCreateCmd(JmAppInfo& app, Args args);
Obj Jm_TreeCreateCmd(JmAppInfo& app, Args args);

} // namespace jm
