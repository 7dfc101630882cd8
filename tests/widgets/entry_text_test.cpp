// The text of an entry, edited at random and compared with measuring all of it afresh.

#include "base/utf8.h"
#include "core/draw/text.h"
#include "tests/rig/interp_fixture.h"
#include "widgets/entry_text.h"

#include <array>
#include <clocale>
#include <random>

namespace jm {
namespace {

class EntryEditing : public rig::InterpFixture {
protected:
    EntryEditing() { std::setlocale(LC_CTYPE, "C.UTF-8"); }

    int UpTo(int most) { return std::uniform_int_distribution(0, most)(random); }

    /// Among them are the halves of a surrogate pair and the bytes of a character, which can meet.
    std::string_view AnyPiece() {
        static constexpr auto pieces = std::to_array<std::string_view>(
            {"", "a", "bcd", "\t", "\n", "\x01", "日", "\u0301", "\xed\xa0\xbd", "\xed\xb8\x80",
             "\xed", "\xb8", "\x80"});
        // UpTo includes its bound, hence the 1 taken off: 13 pieces give indices 0 to 12.
        return pieces.at(static_cast<std::size_t>(UpTo(Saturate(pieces.size()) - 1)));
    }

    // The reference to compare with: it measures the whole string at each call and keeps nothing
    // between calls.
    [[nodiscard]] Measurement Measure(std::string_view text, int limit = maxInt) const {
        return Jm_MeasureString(encoding, text, {.limit = limit, .flags = JM_MEASURE_NEWLINES});
    }

    TerminalEncoding encoding = TerminalEncoding::Named("utf-8").value();
    // The seed is fixed, so each run makes the same edits.
    std::mt19937 random{1};
};

TEST_F(EntryEditing, AnswersAsIfNothingWereKept) {
    // The text as it is, then masked by a wide character and by a tab, whose width depends on the
    // column it starts in.
    for (const std::string_view mask : {"", "日", "\t"}) {
        EntryText text(encoding);
        text.SetMask(mask);
        std::string value;
        for (int round = 0; round < 5000; ++round) {
            const int first = UpTo(text.Length());
            // Above 40 characters an edit may remove up to 4 instead of 1, which keeps the text
            // from growing on and on.
            const int last = std::min(first + UpTo(text.Length() > 40 ? 4 : 1), text.Length());
            const std::string_view piece = AnyPiece();
            // Both offsets are taken before the value changes, as the character positions refer to
            // the old text.
            const std::size_t offset = OffsetOfChar(value, first);
            value.replace(offset, OffsetOfChar(value, last) - offset, piece);
            text.Replace(first, last, piece);
            ASSERT_EQ(text.Value(), value);
            // The length is counted afresh, because a piece can combine with its neighbours into
            // fewer characters.
            ASSERT_EQ(text.Length(), CountChars(value));

            // A mask stands in once for each character, so three characters masked by 日 show as
            // 日日日.
            std::string shown = mask.empty() ? value : "";
            for (int i = 0; i < text.Length(); ++i) {
                shown += mask;
            }
            const int index = UpTo(text.Length());
            const int column = UpTo(60);
            ASSERT_EQ(text.IndexAt(column), Measure(shown, column).chars);
            // The width need only be exact up to `column`. With a column of 10 and a true width of
            // 25, any answer from 11 up will do.
            ASSERT_EQ(std::min(text.WidthUpTo(column), column + 1),
                      std::min(Measure(shown).x, column + 1));
            ASSERT_EQ(text.ColumnOf(index), Measure(FirstChars(shown, index)).x);
            ASSERT_EQ(text.ShownFrom(index), shown.substr(OffsetOfChar(shown, index)));
        }
    }
}

} // namespace
} // namespace jm
