// Box borders: the value of a -border option, and drawing it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace jm {

struct JmWindowRec;

struct JmBorderChars {
    std::string text;         ///< as it was given
    std::array<int, 8> codes; ///< glyph codes, clockwise from the upper left corner
};

/// Throws unless `text` lists 1, 3, 6 or 8 characters or names of graphic characters.
JmBorderChars Jm_GetBorder(std::string_view text);

/// Draws along the edges of the window. One column or one row gets a plain line.
void Jm_DrawBorder(JmWindowRec& window, const JmBorderChars& border);

} // namespace jm
