// How each character of a text appears: as itself, as a glyph, as an escape, or as white space.
#pragma once

#include "terminal/encoding.h"

#include <string_view>

namespace jm {

/// They differ in the bytes 0x80 to 0x9f: graphic and control characters, or printable ones.
enum class JmDisplayEncoding { iso8859, ibm437 };

/// Chooses for the whole process; throws for an unknown name.
void Jm_SelectDisplayEncoding(std::string_view name);
std::string_view Jm_DisplayEncodingName();

enum class CharClass { control, printable, tab, newline, graphic };

struct ClassedChar {
    CharClass kind;
    int width;     ///< in cells; of a newline, as an escape; not of a tab
    char32_t code; ///< what is shown of a printable one, which is safe to send; else its byte
};

ClassedChar Classify(char32_t code, const TerminalEncoding& encoding);

/// The byte that stands for the first of the graphic characters.
inline constexpr char32_t firstGraphicByte = 0x81;

/// What shows a control byte: "\n", or such as "\x01".
std::string EscapeOf(char32_t byte);

} // namespace jm
