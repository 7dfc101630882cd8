#include "terminal/glyphs.h"

#include "base/ascii.h"

#include <string_view>

namespace jm {
namespace {

constexpr int printables = '~' - ' ' + 1;

// The pictures of the codes below 32 and from 127 on, and what stands in for each in ASCII.
constexpr std::u32string_view pictures = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
                                         U"⌂"
                                         U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
                                         U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                         U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                         U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";
constexpr std::string_view standIns = " @@*+**o#o#mf~~*><|!PS_|^v><L-^v"
                                      "^"
                                      "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
                                      "aiounNao?--//!<>###|++++++|+++++"
                                      "++++-++++++++=+++++++++++++#####"
                                      "aBGpSsutFTOd8fen=#><||/~'oovn2# ";
static_assert(pictures.size() == 32 + 129 && standIns.size() == pictures.size());

// The pictures that the line-drawing set has too, and the letters that select them there.
constexpr std::u32string_view lineDrawn = U"┌└┐┘├┤┴┬─│┼♦▒▓░█°±∙·←→↓↑≤≥π£";
constexpr std::string_view lineDrawingLetters = "lmkjtuvwqxn`aah0fg~~,+.-yz{}";
static_assert(lineDrawingLetters.size() == lineDrawn.size());

} // namespace

GlyphForms FormsOfGlyph(int code) {
    if (code < 0 || code > 0xff) {
        return {U'?', std::nullopt, '?'};
    }
    if (IsAsciiPrintable(static_cast<char32_t>(code))) {
        return {static_cast<char32_t>(code), std::nullopt, static_cast<char>(code)};
    }
    const auto index = static_cast<std::size_t>(code < ' ' ? code : code - printables);
    const std::size_t letter = lineDrawn.find(pictures[index]);
    return {pictures[index],
            letter < lineDrawn.size() ? std::optional(lineDrawingLetters[letter]) : std::nullopt,
            standIns[index]};
}

int GlyphOf(char32_t character) {
    const std::size_t index = pictures.find(character);
    if (index == std::u32string_view::npos) {
        return '?';
    }
    return static_cast<int>(index < ' ' ? index : index + printables);
}

} // namespace jm
