// A fixture for tests that need an interpreter but no terminal.
#pragma once

#include "tcl/interp.h"
#include "tcl/notifier.h"

#include <gmock/gmock.h>

namespace jm::rig {

class InterpFixture : public testing::Test {
protected:
    ~InterpFixture() override { Tcl_DeleteInterp(interp.Get()); }

    const Interp interp{(InstallNotifier(), Tcl_FindExecutable(nullptr), Tcl_CreateInterp())};
};

} // namespace jm::rig
