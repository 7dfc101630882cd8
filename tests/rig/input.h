// The bytes that a terminal sends for its keys and its mouse.
#pragma once

#include "base/plane.h"

#include <string>
#include <string_view>

namespace jm::rig {

/// `key` is one character, a name such as "Left", "F5" or "Escape", or "Control-" and a character.
/// Throws if terminals of this type have no such key.
std::string KeyBytes(const std::string& terminalType, std::string_view key);

/// Buttons count from 1 and cells from 0.
std::string MouseReport(int button, bool pressed, Point cell);

} // namespace jm::rig
