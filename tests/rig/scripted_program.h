// A shell whose script works its own terminal, through the commands of terminal.tcl.
//
// A request is a line of words. Its answer is "ok" or "error" and a text. Bytes and texts travel in
// hexadecimal.
#pragma once

#include "tests/rig/program.h"

namespace jm::rig {

class ScriptedProgram {
public:
    explicit ScriptedProgram(Launch launch);

    /// Answers requests until the program ends or hangs. Gives whether the last one was "passed":
    /// the status does not tell, since a test might `exit` with 0.
    bool Serve();

    [[nodiscard]] const Program& Process() const { return program_; }

private:
    [[nodiscard]] Launch Connected(Launch launch) const;

    Pipe requests_;
    Pipe answers_;
    Program program_;
};

} // namespace jm::rig
