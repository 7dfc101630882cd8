/*
 * Walks text character by character, decoding and classifying each, to find how much fits before a
 * column or to put it on a surface. Both walks take row ends and end columns from the same two
 * helpers, which keeps their results equal. Measuring stops at the first newline that ends a row,
 * while drawing goes on in the row below.
 */
#include "core/draw/text.h"

#include "base/ascii.h"
#include "base/utf8.h"
#include "core/app.h"
#include "core/draw/display_encoding.h"
#include "core/draw/gchar.h"

namespace jm {
namespace {

bool EndsRow(ClassedChar character, MeasureFlags flags) {
    return character.kind == CharClass::newline && !flags.Has(JM_MEASURE_NEWLINES);
}

/// The column after a character that starts at `x`.
Wide Advance(Wide x, ClassedChar character, int tabOrigin, MeasureFlags flags) {
    const bool tabs = character.kind == CharClass::tab && !flags.Has(JM_MEASURE_NO_TABS);
    return tabs ? NextTabStop(x, tabOrigin) : x + character.width;
}

bool StartsWithSpace(std::string_view text) {
    return !text.empty() && IsAsciiSpace(static_cast<char32_t>(text.front()));
}

/// Draws a character over the columns from `at` up to `end`.
void DrawChar(Surface& surface, Style style, ClassedChar character, Point at, int end) {
    switch (character.kind) {
    case CharClass::printable:
        // A mark without width joins the cell just left of `at`, so its base character must be
        // drawn first.
        if (character.width == 0) {
            surface.AddMark(at - Point{1, 0}, character.code);
        } else {
            surface.Put(at, {{character.code},
                             style,
                             character.width > 1 ? Cell::Kind::wide : Cell::Kind::narrow});
        }
        break;
    case CharClass::graphic: {
        const auto name = static_cast<GChar>(character.code - firstGraphicByte);
        surface.Put(at, Cell::Glyph(Jm_GetGChar(name), style));
        break;
    }
    case CharClass::tab: surface.Fill({at, {end - at.x, 1}}, Cell::Blank(style)); break;
    case CharClass::control:
    case CharClass::newline:
        for (const char letter : EscapeOf(character.code)) {
            surface.Put(at, {{static_cast<char32_t>(letter)}, style});
            at = at + Point{1, 0};
        }
        break;
    }
}

} // namespace

Wide NextTabStop(Wide x, int origin) {
    constexpr Wide distance = 8;
    // The remainder of a negative number is negative in C++, so 8 is added and the remainder taken
    // again. With origin 0, column 3 gives 8, column 8 gives 16 and column -3 gives 0.
    return x + distance - ((x - origin) % distance + distance) % distance;
}

Measurement Jm_MeasureString(const TerminalEncoding& encoding, std::string_view text,
                             MeasureRules rules) {
    Measurement taken{rules.start};
    std::optional<Measurement> lastWord;
    while (taken.bytes < text.size()) {
        const auto [code, bytes] = DecodeChar(text.substr(taken.bytes));
        const ClassedChar character = Classify(code, encoding);
        if (EndsRow(character, rules.flags)) {
            break;
        }
        const Wide end = Advance(taken.x, character, rules.tabOrigin, rules.flags);
        if (end > rules.limit) {
            break;
        }
        taken = {Saturate(end), taken.bytes + bytes, taken.chars + 1};
        // A word ends where a space follows. In "ab cd" from column 0 with limit 4, this records x
        // 2 after "ab"; the walk stops before "d" at x 4, and JM_MEASURE_WORDS gives back x 2.
        if (StartsWithSpace(text.substr(taken.bytes))) {
            lastWord = taken;
        }
    }
    // This comes before the word rules because the end of the text also ends a word, which
    // `lastWord` does not record.
    if (taken.bytes == text.size()) {
        return taken;
    }
    // With no word end found, the first word is cut where the room ends, or its first character is
    // taken with `x` left at the start.
    if (rules.flags.Has(JM_MEASURE_ONE_OR_MORE) && !lastWord && !StartsWithSpace(text)) {
        return taken.bytes > 0 ? taken : Measurement{rules.start, DecodeChar(text).bytes, 1};
    }
    return rules.flags.Has(JM_MEASURE_WORDS) ? lastWord.value_or(Measurement{rules.start}) : taken;
}

Measurement Jm_MeasureString(const JmWindowRec& window, std::string_view text, MeasureRules rules) {
    return Jm_MeasureString(window.app.encoding, text, rules);
}

int DrawOnSurface(Surface& surface, Style style, const TerminalEncoding& encoding,
                  std::string_view text, Point at, DrawRules rules, CharRange range) {
    const int left = at.x;
    const int right = surface.Bounds().size.width;
    bool wanted = range.first == 0;
    for (std::size_t index = 0; !text.empty(); ++index) {
        const auto [code, bytes] = DecodeChar(text);
        text.remove_prefix(bytes);
        const ClassedChar character = Classify(code, encoding);
        if (EndsRow(character, rules.flags)) {
            at = {left, Saturate(Wide{at.y} + 1)};
            continue;
        }
        const Wide end = Advance(at.x, character, rules.tabOrigin, rules.flags);
        if (end > at.x) {
            // A character that takes no room keeps the choice made for the one before it. With the
            // range 1 to 1 in "a", "e", an accent and "b", the accent at index 2 is still drawn,
            // and "b" ends the loop.
            wanted = index >= range.first && index <= range.last;
            // Where newlines end rows, the right edge must not end the loop: a later newline
            // brings the text back to the left column.
            if (index > range.last || (at.x >= right && rules.flags.Has(JM_MEASURE_NEWLINES))) {
                break;
            }
        }
        if (wanted) {
            DrawChar(surface, style, character, at, Saturate(end));
        }
        at.x = Saturate(end);
    }
    return at.x;
}

void Jm_DrawString(JmWindowRec& window, std::string_view text, Point at, DrawRules rules) {
    Jm_DrawStringRange(window, text, at, rules, {});
}

void Jm_DrawStringRange(JmWindowRec& window, std::string_view text, Point at, DrawRules rules,
                        CharRange range) {
    if (window.surface) {
        DrawOnSurface(*window.surface, window.pen, window.app.encoding, text, at, rules, range);
    }
}

} // namespace jm
