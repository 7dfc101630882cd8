// Glyph codes, which are those of code page 437, and the forms in which terminals can show them.
#pragma once

#include <optional>

namespace jm {

struct GlyphForms {
    char32_t unicode;
    std::optional<char> lineDrawing; ///< its letter in the terminal's line-drawing set
    char ascii;
};

/// No form is a control character, whatever the code.
GlyphForms FormsOfGlyph(int code);

/// The code of the glyph that pictures a character beyond ASCII; of "?" if none does.
int GlyphOf(char32_t character);

} // namespace jm
