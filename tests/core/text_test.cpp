// Measuring text and drawing it.

#include "base/utf8.h"
#include "core/draw/display_encoding.h"
#include "core/draw/text.h"
#include "terminal/glyphs.h"
#include "tests/rig/interp_fixture.h"

#include <clocale>

namespace jm {
namespace {

// The display encoding is chosen for the whole process and not for one object, so the destructor
// puts back ISO8859 for the tests that follow.
class TextDrawing : public rig::InterpFixture {
protected:
    TextDrawing() { std::setlocale(LC_CTYPE, "C.UTF-8"); }
    ~TextDrawing() override { Jm_SelectDisplayEncoding("ISO8859"); }

    /// Two rows of ten cells with "/" between them, and "." where nothing was drawn.
    std::string Draw(std::string_view text, Point at = {}, DrawRules rules = {},
                     CharRange range = {}) const {
        Surface surface({10, 2});
        surface.Fill(surface.Bounds(), {{U'.'}});
        DrawOnSurface(surface, {}, encoding, text, at, rules, range);
        return TextOf(surface.Row(0)) + "/" + TextOf(surface.Row(1));
    }

    static std::string TextOf(std::span<const Cell> row) {
        std::string text;
        for (const Cell& cell : row) {
            for (const char32_t code : cell.text) {
                // Places of a cell that hold no code are zero. The right half of a wide character
                // is skipped, so 日 fills two columns but appears once in the result.
                if (code != 0 && cell.kind != Cell::Kind::rightHalf) {
                    const bool glyph = cell.kind == Cell::Kind::glyph;
                    // The code in a glyph cell is the number of a glyph, not a character, and has
                    // to be translated before it can be compared.
                    text += EncodeChar(glyph ? FormsOfGlyph(static_cast<int>(code)).unicode : code);
                }
            }
        }
        return text;
    }

    TerminalEncoding encoding = TerminalEncoding::Named("utf-8").value();
};

TEST_F(TextDrawing, MeasuresWhatFits) {
    // The x is a position and not a width: a tab from 3 with its origin at 2 ends at 2 + 8 = 10,
    // and one from -9 ends at the stop at -8. With JM_MEASURE_NEWLINES a newline is two columns
    // wide, as \n, which makes 2 + 2 + 2 = 6. In the last case a ends at maxInt, and the tab after
    // it is not taken, as no position is left for it.
    const struct {
        std::string_view text;
        MeasureRules rules;
        std::string_view taken;
        int x;
    } cases[] = {
        {"abcdef", {.limit = 3}, "abc", 3},
        {"ab\ncd", {}, "ab", 2},
        {"ab\ncd", {.flags = JM_MEASURE_NEWLINES}, "ab\ncd", 6},
        {"ab cd", {.limit = 4, .flags = JM_MEASURE_WORDS}, "ab", 2},
        {"ab cd", {.limit = 5, .flags = JM_MEASURE_WORDS}, "ab cd", 5},
        {"abcd", {.limit = 2, .flags = JM_MEASURE_WORDS}, "", 0},
        {"abcd", {.limit = 2, .flags = {JM_MEASURE_WORDS, JM_MEASURE_ONE_OR_MORE}}, "ab", 2},
        {"日本", {.start = 4, .limit = 5, .flags = JM_MEASURE_ONE_OR_MORE}, "日", 4},
        {"日e\u0301x", {.limit = 3}, "日e\u0301", 3},
        {"\t", {.start = 3, .tabOrigin = 2}, "\t", 10},
        {"\t", {.start = -9}, "\t", -8},
        {"a\tb", {.flags = JM_MEASURE_NO_TABS}, "a\tb", 2},
        {"a\tb", {.start = maxInt - 1, .tabOrigin = minInt}, "a", maxInt},
    };
    for (const auto& [text, rules, taken, x] : cases) {
        const Measurement measured = Jm_MeasureString(encoding, text, rules);
        EXPECT_EQ(text.substr(0, measured.bytes), taken) << text;
        EXPECT_EQ(measured.chars, CountChars(taken)) << text;
        EXPECT_EQ(measured.x, x) << text;
    }
}

TEST_F(TextDrawing, ShowsEveryKindOfCharacter) {
    // The tab runs from column 1 to the stop at 8. Control characters are spelled out, \x01 in
    // four columns and \r in two.
    EXPECT_EQ(Draw("a\tb\n\1\r"), R"(a       b./\x01\r....)");
    EXPECT_EQ(Draw("a\n\t", {}, {.flags = {JM_MEASURE_NEWLINES, JM_MEASURE_NO_TABS}}),
              R"(a\n......./..........)");
    // The two bytes c0 80 are one character, so they give one question mark.
    EXPECT_EQ(Draw("a\xc0\x80z", {2, 1}), "........../..a?z.....");
    EXPECT_EQ(Draw("\u0081\u0096\u009b\ufffe"), R"(┌^\x9b?.../..........)");
    Jm_SelectDisplayEncoding("IBM437");
    EXPECT_EQ(Draw("\u0081\u009b"), "??......../..........");
    encoding = TerminalEncoding::Named("cp437").value();
    // The terminal's encoding has no 日, and the question mark in its place takes one column, not
    // two.
    EXPECT_EQ(Draw("ü¢日"), "ü¢?......./..........");
}

TEST_F(TextDrawing, ClipsByColumnsAtEveryEdge) {
    // Clipping cuts through a spelled-out character: of \x01 at -2 only the last two columns
    // remain. Half of a wide character cannot be shown, so a space stands for it in the next case.
    EXPECT_EQ(Draw("\1é日z", {-2, 0}), "01é日z..../..........");
    EXPECT_EQ(Draw("日本語", {-1, 0}), " 本語...../..........");
    EXPECT_EQ(Draw("日本語\na\1", {7, 0}), R"(.......日 /.......a\x)");
    EXPECT_EQ(Draw("a\nb\nc\nd", {9, -1}), ".........b/.........c");
    // Both positions put the text outside the surface. A column or row counted on past maxInt
    // would overflow, and could bring the text back into view.
    EXPECT_EQ(Draw("\t日\1\na", {maxInt, maxInt}), Draw("\t日\1\na", {minInt, 0}));
}

TEST_F(TextDrawing, DrawsARangeWhereTheWholeTextHasIt) {
    // A range gives the first and the last character. What comes before it still counts for the
    // position: -1 + 2 for 日 + 4 for \x01 puts the e in column 5. Its accent is drawn with it,
    // though it is character 3.
    EXPECT_EQ(Draw("日\1e\u0301z", {-1, 0}, {}, {2, 2}), ".....e\u0301..../..........");
    EXPECT_EQ(Draw("a\tbc", {}, {}, {2, 2}), "........b./..........");
    // The tab takes no column here, so the accent after it still belongs to the e.
    EXPECT_EQ(Draw("e\t\u0301", {}, {.flags = JM_MEASURE_NO_TABS}, {0, 0}),
              "e\u0301........./..........");
}

TEST_F(TextDrawing, AgreesWithMeasuringAndNeverStoresAControlCharacter) {
    for (const char* terminal : {"utf-8", "iso8859-1", "cp437"}) {
        encoding = TerminalEncoding::Named(terminal).value();
        for (const char* display : {"ISO8859", "IBM437"}) {
            Jm_SelectDisplayEncoding(display);
            for (char32_t code = 0; code < 0x3100; ++code) {
                const std::string text = EncodeChar(code);
                // Eight columns are just enough for a tab from column 0.
                Surface surface({8, 1});
                ASSERT_EQ(DrawOnSurface(surface, {}, encoding, text, {}, {}, {}),
                          Jm_MeasureString(encoding, text, {}).x);
                const char32_t shown = DecodeChar(TextOf(surface.Row(0))).code;
                // This leaves out the codes below the space and those from 0x7f to 0x9f, which a
                // terminal could take as commands.
                ASSERT_TRUE(shown >= 0xa0 || (shown >= ' ' && shown <= '~')) << int(code);
            }
        }
    }
}

} // namespace
} // namespace jm
