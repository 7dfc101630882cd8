// The real shell on a script, for tests of the process as a whole.
#pragma once

#include "tests/rig/program.h"

#include <gmock/gmock.h>

namespace jm::rig {

/// Fails the test if a sanitizer objects, and shows what was on the screen when a test has failed.
class Shell : public Program {
public:
    explicit Shell(Launch launch) : Program(std::move(launch)) {}

    /// Here the command of `launch` is the arguments of the script.
    explicit Shell(std::string_view script, Launch launch = {})
        : Program(WithScript(script, std::move(launch))) {}

    ~Shell() {
        Exchange();
        EXPECT_NE(Status(), sanitizerStatus) << Output();
        if (testing::Test::HasFailure()) {
            std::cout << "The screen:\n" << Screen().Picture() << '\n' << Errors() << '\n';
        }
    }

private:
    static Launch WithScript(std::string_view script, Launch launch) {
        launch.files["script.tcl"] = script;
        launch.command.insert(launch.command.begin(), {"jmvo", "script.tcl"});
        return launch;
    }
};

} // namespace jm::rig
