// One round of the script fuzzer: a random script, and a shell that has to survive it.
#pragma once

#include "base/plane.h"
#include "tests/fuzz/grammar.h"

#include <cstdint>
#include <iosfwd>

namespace jm::fuzz {

struct Round {
    static Round Generate(const Grammar& grammar, std::uint64_t seed);

    /// From what Text gave.
    static Round Read(std::istream& lines);

    /// The script, with the settings in its first line.
    [[nodiscard]] std::string Text() const;

    /// A comment that names the dialect, the program, TERM, LANG, and the screen's size.
    std::string settings;
    std::vector<std::string> steps;
};

struct Outcome {
    std::string fault;           ///< its kind; empty if all went well
    std::string details;         ///< what the shell wrote to standard error
    std::uint64_t commands = 0;  ///< of the grammar that were run, the planted ones included
    std::uint64_t succeeded = 0; ///< those of them that raised no error
};

Outcome Play(const Round& round);

/// Drops the steps that the round does not need for this fault, as many as time allows.
Round Shrink(Round round, std::string_view fault);

} // namespace jm::fuzz
