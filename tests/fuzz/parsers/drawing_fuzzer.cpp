// Measuring and drawing any bytes, anywhere, in every encoding.

#include "base/utf8.h"
#include "core/draw/display_encoding.h"
#include "core/draw/text.h"
#include "tests/fuzz/parsers/harness.h"

#include <cwchar>

namespace jm::fuzz {
namespace {

constexpr int width = 24;

// Two of the four bases are zero, so many columns fall between -128 and 127; the others lie at the
// ends of int. There the sum could leave the range of int, hence Wide for the addition and
// Saturate on the way back.
int PickColumn(FuzzedDataProvider& input) {
    return Saturate(Wide{input.PickValueInArray({0, 0, minInt, maxInt})} +
                    input.ConsumeIntegral<std::int8_t>());
}

MeasureFlags PickFlags(FuzzedDataProvider& input, std::initializer_list<MeasureFlag> among) {
    MeasureFlags flags;
    for (const MeasureFlag flag : among) {
        flags.Set(flag, input.ConsumeBool());
    }
    return flags;
}

// Glyphs and right halves are left out, since these checks are about the characters that a cell
// holds.
void CheckCell(const Cell& cell) {
    if (cell.kind == Cell::Kind::glyph || cell.kind == Cell::Kind::rightHalf) {
        return;
    }
    Require(cell.text[0] != 0, "no cell is empty");
    for (const char32_t code : cell.text) {
        // Zero may fill the unused places after the first character. The codes from 0x7f to 0x9f
        // are refused like those below the space.
        Require(code == 0 || code >= 0xa0 || (code >= ' ' && code <= '~'),
                "no cell holds a control character");
    }
    // wcwidth answers for the locale that LLVMFuzzerInitialize sets, so this check depends on that
    // call.
    Require(wcwidth(static_cast<wchar_t>(cell.text[0])) == (cell.kind == Cell::Kind::wide ? 2 : 1),
            "a character fills its cells");
}

void CheckMeasuring(const TerminalEncoding& encoding, std::string_view text, MeasureRules rules) {
    const Measurement taken = Jm_MeasureString(encoding, text, rules);
    // The counts of characters and bytes must name the same place, or a caller that cuts at one
    // and goes on from the other would split a character.
    Require(OffsetOfChar(text, taken.chars) == taken.bytes, "whole characters are taken");
    Require(taken.x >= rules.start, "no text goes backwards");
    // The limit may lie left of the start. With start 5 and limit -1, this and the check before it
    // leave 5 as the only answer.
    Require(taken.x <= std::max(rules.start, rules.limit), "what is taken fits");
}

void CheckAgreement(const TerminalEncoding& encoding, std::string_view text, int x,
                    DrawRules rules) {
    const Measurement taken =
        Jm_MeasureString(encoding, text, {x, width - 1, rules.tabOrigin, rules.flags});
    // The row is filled with a glyph whose code is zero, so a cell counts as drawn once its kind
    // or its first code differs.
    const Cell untouched = Cell::Glyph(0, {});
    Surface surface({width, 1});
    surface.Fill(surface.Bounds(), untouched);
    Require(DrawOnSurface(surface, {}, encoding, text.substr(0, taken.bytes), {x, 0}, rules, {}) ==
                taken.x,
            "drawing ends where measuring does");
    for (int column = 0; const Cell& cell : surface.Row(0)) {
        // With x = 5 and taken.x = 8, the columns 5, 6 and 7 must have changed and no others. A
        // negative x leaves only the part from column 0 on to be seen.
        Require((cell.kind != untouched.kind || cell.text[0] != 0) ==
                    (column >= x && column < taken.x),
                "drawing covers the columns that were measured");
        ++column;
    }
}

} // namespace

void TryInput(FuzzedDataProvider& input) {
    const TerminalEncoding& encoding = PickEncoding(input);
    Jm_SelectDisplayEncoding(input.ConsumeBool() ? "IBM437" : "ISO8859");
    // Rows -1 and 2 lie just above and below the surface of two rows, so clipping is tried on both
    // sides.
    const Point at{PickColumn(input), input.ConsumeIntegralInRange(-1, 2)};
    const int limit = PickColumn(input);
    const DrawRules rules{PickColumn(input),
                          PickFlags(input, {JM_MEASURE_NEWLINES, JM_MEASURE_NO_TABS})};
    const MeasureFlags others = PickFlags(input, {JM_MEASURE_WORDS, JM_MEASURE_ONE_OR_MORE});
    const CharRange range{input.ConsumeIntegral<std::uint8_t>(),
                          input.ConsumeIntegral<std::uint8_t>()};
    // This has to come after the other choices, because it leaves nothing in the input for them.
    const std::string text = input.ConsumeRemainingBytesAsString();

    CheckMeasuring(encoding, text, {at.x, limit, rules.tabOrigin, rules.flags | others});
    CheckAgreement(encoding, text, at.x, rules);

    Surface whole({width, 2});
    DrawOnSurface(whole, {}, encoding, text, at, {rules.tabOrigin, rules.flags | others}, {});
    Surface twice = whole;
    // The range is drawn over a copy of the whole text, without the flags in others. The rows must
    // still be equal afterwards, so a range that lands a column off can show.
    DrawOnSurface(twice, {}, encoding, text, at, rules, range);
    for (const int y : {0, 1}) {
        std::ranges::for_each(whole.Row(y), CheckCell);
        Require(std::ranges::equal(whole.Row(y), twice.Row(y)),
                "a range is drawn where the whole text has it");
    }
}

} // namespace jm::fuzz
