// The interpreter's parsers of numbers, booleans and lists. They throw its own messages, and leave
// the result of the running script alone.
#pragma once

#include "tcl/obj.h"

#include <optional>
#include <string>
#include <vector>

namespace jm {

/// Refuses what does not fit an int, where the interpreter alone would wrap it round.
int ParseInt(const Obj& word);
std::optional<int> TryParseInt(const Obj& word);

/// May be infinite; never not-a-number.
double ParseDouble(const Obj& word);

bool ParseBoolean(const Obj& word);

std::vector<std::string> SplitList(const Obj& list);

} // namespace jm
