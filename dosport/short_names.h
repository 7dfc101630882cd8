// Deriving the 8.3 names of a directory's files from their long ones.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace jm {

/// The short name of each of these. One that fits is only upper-cased; the others are cut and
/// numbered, as "LONGFI~1.TXT", so that no two are the same.
std::map<std::string, std::string> ShortNames(const std::set<std::string>& longNames);

/// Of ASCII letters only, since the bytes may be in any code page.
std::string UpperCase(std::string_view name);

} // namespace jm
