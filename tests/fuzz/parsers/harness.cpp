/*
 * Gives the parser fuzzers their process set-up, their way to fail and their encodings. libFuzzer
 * calls LLVMFuzzerInitialize once before the first input, then LLVMFuzzerTestOneInput for each,
 * which hands the bytes to TryInput. The encodings are made on first use and last as long as the
 * process, so references to them stay valid.
 */
#include "tests/fuzz/parsers/harness.h"

#include "tcl/system_encoding.h"

#include <array>
#include <clocale>

namespace jm::fuzz {

void Require(bool holds, std::string_view property) {
    if (!holds) {
        Panic(Format("it is not so that {}", property));
    }
}

const TerminalEncoding& PickEncoding(FuzzedDataProvider& input) {
    static const std::array encodings{
        TerminalEncoding::Named("utf-8").value(), TerminalEncoding::Named("iso8859-1").value(),
        TerminalEncoding::Named("cp437").value(), TerminalEncoding::Named("cp1252").value()};
    return encodings.at(input.ConsumeIntegralInRange<std::size_t>(0, encodings.size() - 1));
}

std::string RemainingText(FuzzedDataProvider& input) {
    return FromSystemEncoding(input.ConsumeRemainingBytesAsString());
}

} // namespace jm::fuzz

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Tcl wants this call before the others, the one for the system encoding included.
    Tcl_FindExecutable(nullptr);
    Tcl_SetSystemEncoding(nullptr, "utf-8");
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider input(bytes, size);
    jm::fuzz::TryInput(input);
    return 0;
}
