// What the fuzzers of the parsers share: their entry point, their checks and their choices.
#pragma once

#include "tcl/error.h"
#include "terminal/encoding.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace jm::fuzz {

/// Each fuzzer defines this. An Error that it lets out is a failure.
void TryInput(FuzzedDataProvider& input);

/// Ends the run unless the property holds; libFuzzer then saves the input.
void Require(bool holds, std::string_view property);

/// What `parse` gives, or nothing if it refuses.
template <std::invocable Parse>
std::optional<std::invoke_result_t<Parse>> Attempt(Parse parse) {
    try {
        return parse();
    } catch (const Error&) {
        return std::nullopt;
    }
}

const TerminalEncoding& PickEncoding(FuzzedDataProvider& input);

/// The rest of the input, as the interpreter would read it from a file.
std::string RemainingText(FuzzedDataProvider& input);

} // namespace jm::fuzz
