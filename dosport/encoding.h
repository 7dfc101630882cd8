// Choosing the system encoding from the DOS code page.
#pragma once

#include "dosport/machine.h"

#include <string>
#include <string_view>

namespace jm {

/// Takes the code page's encoding, else one that the locale variables name, else cp437.
void TclpSetInitialEncodings(const DosMachine& machine);

/// The interpreter's spelling of a code set's name.
std::string EncodingOfCodeSet(std::string_view codeSet);

} // namespace jm
