// Decoding a terminal's bytes, which may arrive in any pieces.

#include "terminal/input_decoder.h"
#include "tests/rig/interp_fixture.h"

#include <vector>

namespace jm {
namespace {

using Inputs = std::vector<Input>;

constexpr std::string_view upBytes = "\033OA";
constexpr SpecialKey up{259};

class Decoding : public rig::InterpFixture {
protected:
    // A key table with a single key. Any beginning of its bytes is a partial match, and so is ESC
    // [, as if longer keys began with it, which makes the decoder wait for more.
    static KeyMatch LookUp(std::string_view bytes) {
        return bytes == upBytes
                   ? KeyMatch{up.keyCode}
                   : KeyMatch{.partial = upBytes.starts_with(bytes) || bytes == "\033["};
    }

    Inputs Feed(std::string_view bytes) {
        decoder.Feed(bytes);
        return Drain();
    }

    Inputs Drain() {
        Inputs inputs;
        while (const auto input = decoder.Next()) {
            inputs.push_back(*input);
        }
        return inputs;
    }

    InputDecoder decoder{TerminalEncoding::Named("utf-8").value(), LookUp, true};
};

TEST_F(Decoding, GivesTheSameInputsWholeAndByteByByte) {
    const TypedChar z{'z'};
    // Unknown sequences, wheel and motion reports, impossible positions and malformed UTF-8 give
    // nothing, but the z after them must survive. Positions count from 1 in the bytes and from 0
    // in the result, so 300;4 becomes {299, 3}. In the older form each byte is 32 too high: ! is
    // 1, which is button 2, and \xff is 223, which is column 222. Its release names no button, so
    // the one pressed before is given.
    const std::pair<std::string_view, Inputs> streams[] = {
        {"é😀\033OAz", {TypedChar{U'é'}, TypedChar{U'😀'}, up, z}},
        {"\033\033OA\033Oz", {TypedChar{'\033'}, up, TypedChar{'\033'}, TypedChar{'O'}, z}},
        {"\033[21~\033[1;5C\033[Zz", {z}},
        {"\033[\r", {TypedChar{'\033'}, TypedChar{'['}, TypedChar{'\r'}}},
        {"\033[<2;300;4mz", {MouseReport{3, false, {299, 3}}, z}},
        {"\033[M!\xff\"\033[M#!!", {MouseReport{2, true, {222, 1}}, MouseReport{2, false, {0, 0}}}},
        {"\033[<64;1;1M\033[<35;1;1M\033[M`!!z", {z}},
        {"\033[<0;0;0M\033[<99999999999;1;1M\033[<0;1z", {z}},
        {"\x80\xff\xc0\x80\xc1\x9b\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82z", {z}},
    };
    for (const auto& [bytes, expected] : streams) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(Feed(bytes), expected);
        Inputs piecemeal;
        // The cut falls between any two bytes, also inside a character or a report.
        for (const char byte : bytes) {
            std::ranges::copy(Feed({&byte, 1}), std::back_inserter(piecemeal));
        }
        EXPECT_EQ(piecemeal, expected);
        EXPECT_TRUE(decoder.Empty());
    }
}

// After StopWaiting the bytes of an unfinished key or report come out as typed characters. The
// first byte of a character is kept instead, and \xa9 still completes é.
TEST_F(Decoding, GivesUpOnAKeyOrAReportButNotOnACharacter) {
    EXPECT_EQ(Feed("\033O"), Inputs());
    decoder.StopWaiting();
    EXPECT_EQ(Drain(), (Inputs{TypedChar{'\033'}, TypedChar{'O'}}));

    for (const std::string_view report : {"\033[<", "\033[<0;3", "\033[M", "\033[M !"}) {
        SCOPED_TRACE(testing::PrintToString(report));
        EXPECT_EQ(Feed(report), Inputs());
        decoder.StopWaiting();
        Inputs typed;
        for (const char byte : report) {
            typed.emplace_back(TypedChar{static_cast<char32_t>(byte)});
        }
        EXPECT_EQ(Drain(), typed);
        // Nothing of the abandoned report may be left to swallow the next characters.
        EXPECT_EQ(Feed("ab"), (Inputs{TypedChar{'a'}, TypedChar{'b'}}));
    }

    EXPECT_EQ(Feed("\xc3"), Inputs());
    decoder.StopWaiting();
    EXPECT_EQ(Drain(), Inputs());
    EXPECT_EQ(Feed("\xa9"), Inputs{TypedChar{U'é'}});
}

} // namespace
} // namespace jm
