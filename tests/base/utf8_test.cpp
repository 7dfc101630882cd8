// Walking the interpreter's strings, the ill-formed ones included.

#include "base/utf8.h"

#include <gmock/gmock.h>

namespace jm {
namespace {

// Each step cuts off as many bytes as DecodeChar reports, so the loop ends only if that is at
// least one for any text that is not empty, broken sequences included.
std::u32string Decode(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) {
        const auto [code, bytes] = DecodeChar(text);
        codes += code;
        text.remove_prefix(bytes);
    }
    return codes;
}

// The third sample holds the surrogates 0xd83d and 0xde00 in three bytes each, which join as
// 0x10000 + (0x3d << 10) + 0x200 = 0x1f600. With z between them they stay two characters.
const std::pair<std::string_view, std::u32string> samples[] = {
    {"aé€😀", U"aé€😀"},
    {"\xc0\x80z", {0, 'z'}},
    {"\xed\xa0\xbd\xed\xb8\x80z", U"😀z"},
    {"\xed\xa0\xbdz\xed\xb8\x80", {0xd83d, 'z', 0xde00}},
    {"\x80\xffz", {0x80, 0xff, 'z'}},
    {"\xe2\x82z\xe2\x82", {0xe2, 0x82, 'z', 0xe2, 0x82}},
    {"\xc1\x81", {0xc1, 0x81}},
    {"\xf4\x90\x80\x80", {0xf4, 0x90, 0x80, 0x80}},
};

TEST(Utf8, DecodesPairsAsOneCharacterAndStrayBytesAsThemselves) {
    for (const auto& [text, codes] : samples) {
        EXPECT_EQ(Decode(text), codes);
    }
}

TEST(Utf8, FindsTheSameBoundariesInBothDirections) {
    for (const auto& [text, codes] : samples) {
        ASSERT_EQ(CountChars(text), codes.size());
        for (std::size_t i = 0; i < codes.size(); ++i) {
            EXPECT_EQ(PreviousChar(text, OffsetOfChar(text, i + 1)), OffsetOfChar(text, i));
        }
        // An index past the last character gives the end of the text.
        EXPECT_EQ(OffsetOfChar(text, codes.size() + 1), text.size());
    }
}

TEST(Utf8, EncodesWhatItDecodes) {
    const std::u32string codes{0, 0x7f, 0x80, 0x7ff, 0x800, 0xffff, 0x10000, 0x10ffff};
    std::string text;
    for (const char32_t code : codes) {
        text += EncodeChar(code);
    }
    EXPECT_EQ(Decode(text), codes);
    // Zero must not become a zero byte, which would end the text for code that reads C strings.
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

} // namespace
} // namespace jm
