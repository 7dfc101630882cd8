// The colours and attributes of a cell.
#pragma once

#include "base/flags.h"

#include <cstdint>

namespace jm {

// The order matters: CursesColor uses the value as an index, so red, 4, picks the fifth entry of
// its table.
enum class Color : std::uint8_t { black, blue, green, cyan, red, magenta, yellow, white };

enum class Attribute : std::uint8_t {
    blink = 1U << 0U,
    bold = 1U << 1U,
    dim = 1U << 2U,
    reverse = 1U << 3U,
    underline = 1U << 4U,
};

using Attributes = Flags<Attribute>;

// Padding here would break Cell's byte comparison in Surface::TakeRow.
struct Style {
    Color foreground = Color::white;
    Color background = Color::black;
    Attributes attributes;

    friend constexpr bool operator==(Style, Style) = default;
};

} // namespace jm
