// The names of keys, as bindings and recordings spell them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jm {

inline constexpr std::string_view controlPrefix = "Control-";

/// How far a control code lies below the upper-case letter that names it.
inline constexpr int controlOffset = 64;

constexpr bool IsControlCode(int keyCode) {
    return keyCode >= 0 && keyCode < ' ';
}

std::optional<int> Jm_KeyCodeOfName(std::string_view name);

/// The name in the key table; for a control code without one, such as "Control-A".
std::optional<std::string> Jm_KeyName(int keyCode);

/// The names of the control keys, then those of the key table.
std::vector<std::string> Jm_ListKeyNames();

/// Throws for a "Control-" that is not followed by exactly one character.
void Jm_CheckKeyName(std::string_view name);

} // namespace jm
