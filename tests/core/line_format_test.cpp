/*
 * Checks the text form of recorded events: what FormatDelayLine and FormatEventLine write, and
 * what ParseEventLine makes of a line. Parsing finds the window through a function passed in, so
 * the tests need no windows and can use that function to see the path. The terminal's encoding is
 * passed too, since the code of a control key depends on it.
 */
#include "base/utf8.h"
#include "core/recorder/line_format.h"
#include "tests/rig/interp_fixture.h"

#include <random>

namespace jm {
namespace {

using namespace std::chrono_literals;
using LineFormat = rig::InterpFixture;

// A pause of 50 ms leaves no line, and two hours, 7200000 ms, are cut to one.
TEST_F(LineFormat, PausesHaveAThresholdAndACap) {
    EXPECT_EQ(FormatDelayLine(50ms), std::nullopt);
    EXPECT_EQ(FormatDelayLine(51ms), "<Delay> 51");
    EXPECT_EQ(FormatDelayLine(2h), "<Delay> 3600000");
}

TEST_F(LineFormat, AControlKeyIsNamedByTheCharacterOfTheKeyThatFollows) {
    struct Case {
        const char* encoding;
        std::string_view key;
        std::optional<int> code;
    };
    // The code is the character's number in the encoding less 96: é gives 233 - 96 = 137 in utf-8,
    // but 130 - 96 = 34 in cp437. The backquote would give 0 and is read as 32. A second
    // character, or one without a single-byte number, gives no event.
    const Case cases[] = {
        {"utf-8", "Control-a", 1},
        {"utf-8", "Control-`", 32},
        {"utf-8", "Control-\u00e9", 233 - 96},
        {"utf-8", "Control-\u00e9x", std::nullopt},
        {"utf-8", "Control-\u20ac", std::nullopt},
        {"cp437", "Control-\u00e9", 0x82 - 96},
        {"cp437", "Control-\u20ac", std::nullopt},
        {"iso8859-1", "Control-\u00ff", 0xff - 96},
    };
    for (const auto& [name, key, code] : cases) {
        const std::string line = Format("<Key> . {}", key);
        const ReplayAction action = ParseEventLine(
            line, [](std::string_view) { return nullptr; }, TerminalEncoding::Named(name).value());
        const auto* event = std::get_if<JmEventRec>(&action);
        EXPECT_EQ(event ? std::optional(event->detail) : std::nullopt, code) << name << " " << key;
    }
}

std::string AwkwardText(std::mt19937& random) {
    // The length is given because the text starts with a zero, at which a plain literal would end.
    constexpr std::u32string_view alphabet(U"\0a1 \t\n\r\\\\{}\"#$[;\u00e4\u20ac\U0001f600", 19);
    std::string text;
    for (auto count = random() % 6; count > 0; --count) {
        text += EncodeChar(alphabet[random() % alphabet.size()]);
    }
    return text;
}

TEST_F(LineFormat, AnyPathAndBarcodeMakeOneLineThatReadsBack) {
    std::mt19937 random(1);
    for (const char* name : {"utf-8", "iso8859-1"}) {
        const TerminalEncoding encoding = TerminalEncoding::Named(name).value();
        for (int round = 0; round < 3000; ++round) {
            const std::string path = "." + AwkwardText(random);
            const JmEventRec event{.type = EventType::BarCode, .text = AwkwardText(random)};
            const std::string line = FormatEventLine(event, path, encoding).value();
            ASSERT_EQ(line.find_first_of("\n\r"), std::string::npos) << line;
            // In Tcl a backslash at the end would join the line with the next one.
            ASSERT_FALSE(line.ends_with('\\')) << line;

            std::string pathRead;
            const ReplayAction action = ParseEventLine(
                line,
                [&](std::string_view found) {
                    pathRead = found;
                    return nullptr;
                },
                encoding);
            ASSERT_EQ(pathRead, path) << line;
            ASSERT_EQ(std::get<JmEventRec>(action).text, event.text) << line;
        }
    }
}

} // namespace
} // namespace jm
