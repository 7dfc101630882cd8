// What goes down the line to a terminal and comes back, in each encoding.

#include "base/format.h"
#include "tests/rig/shell.h"

#include <csignal>

namespace jm::rig {
namespace {

// The first frame is 3 by 2 cells and all border, so it shows as ┌─┐ over └─┘, and the second
// shows ° on the row below.
constexpr std::string_view showBox = R"(
    pack [frame .f -width 3 -height 2 -border {ulcorner hline urcorner vline lrcorner llcorner}] \
        -anchor nw
    pack [frame .g -border degree] -anchor nw
)";

TEST(Terminal, SpeaksItsEncodingWhateverTheLocale) {
    // `key` is what the binding prints: %N, then the code point that scan reads from %A. For €
    // these are 0x1000000 + 8364 = 16785580 and 8364. In cp437 the byte \x82 is é, so they are
    // 130, the byte itself, and 233.
    const struct {
        std::map<std::string, std::string> environment;
        std::string_view typed;
        std::string_view key;
        bool utf8;
    } terminals[] = {
        {{}, "é", "233 233", true},
        {{{"JM_USE_ENCODING", "nosuch"}}, "€", "16785580 8364", true},
        {{{"JM_USE_ENCODING", "utf-8"}, {"LANG", "C"}}, "€", "16785580 8364", true},
        {{{"LANG", "C"}}, "\xe9", "233 233", false},
        {{{"LANG", "C"}, {"TERM", "vt100"}}, "\xe9", "233 233", false},
        {{{"JM_USE_ENCODING", "iso8859-1"}}, "\xe9", "233 233", false},
        {{{"JM_USE_ENCODING", "cp437"}, {"TERM", "linux"}}, "\x82", "130 233", false},
    };
    for (const auto& [environment, typed, key, utf8] : terminals) {
        SCOPED_TRACE(testing::PrintToString(environment));
        Shell shell(Format("{} bind . <Key> {puts -nonewline stderr [list %N [scan %A %%c]]; exit}",
                           showBox),
                    {.environment = environment, .captureErrors = true});
        // Waiting for the ° as well means that both frames are drawn before anything is typed.
        ASSERT_TRUE(shell.WaitForText("┌─┐\n└─┘\n°"));
        // The screen shows the same box in every case. Only the raw output tells whether its
        // corners went out as UTF-8.
        EXPECT_EQ(shell.Output().find("┌") != std::string::npos, utf8);
        shell.Send(typed);
        EXPECT_EQ(shell.WaitForExit(), 0);
        EXPECT_EQ(shell.Errors(), key);
    }
}

TEST(Terminal, FallsBackToAsciiWithoutALineDrawingSet) {
    Shell shell(showBox, {.environment = {{"LANG", "C"}, {"TERM", "ansi-mini"}}});
    EXPECT_TRUE(shell.WaitForText("+-+\n+-+"));
}

TEST(Terminal, DeliversALoneEscape) {
    Shell shell(Format("{} bind . <Escape> {exit 3}", showBox));
    ASSERT_TRUE(shell.WaitForText("┌"));
    shell.Press("Escape");
    EXPECT_EQ(shell.WaitForExit(), 3);
}

TEST(Terminal, DiscardsWhatWasTypedAhead) {
    // After `sh -c`, the next argument is `$0`, so the shell reads one line and then replaces
    // itself with the program.
    Shell shell({.command = {"/bin/sh", "-c", R"(read line; exec "$0" a)", JM_BINARY_DIR "/jmvo"},
                 .files = {{"a", Format("{} bind . <Key> {exit %N}", showBox)}}});
    // The newline ends the `read`, while "ahead" stays in the terminal's input as the program
    // starts.
    shell.Send("\nahead");
    ASSERT_TRUE(shell.WaitForText("┌"));
    shell.Press("z");
    // Had the earlier input been kept, its first key would have ended the program with 'a', 97,
    // instead of 'z', 122.
    EXPECT_EQ(shell.WaitForExit(), 'z');
}

TEST(Terminal, GetsItsCursorBackAtASignalAfterScrolling) {
    Shell shell(R"(
        pack [text .t] [label .l -text footer]
        update
        .t insert end "two words\nmore words\nthe last words"
        update
        .t insert 3.0 first\n
    )");
    ASSERT_TRUE(shell.WaitForText("first"));
    EXPECT_THAT(shell.Output(), testing::HasSubstr("\0337")); // the hidden cursor was saved
    shell.Signal(SIGTERM);
    // The program must still die of the signal, not exit with a status of its own.
    EXPECT_EQ(shell.WaitForExit(), KilledBy(SIGTERM));
    EXPECT_TRUE(shell.TerminalRestored());
}

TEST(Terminal, IsRestoredBeforeAPanicIsReported) {
    Shell shell({.command = {"panicking"}});
    EXPECT_EQ(shell.WaitForExit(), KilledBy(SIGABRT));
    // The picture is compared whole, so nothing else may be left around the message.
    EXPECT_EQ(shell.Screen().Picture(), "broken invariant");
    EXPECT_TRUE(shell.TerminalRestored());
}

} // namespace
} // namespace jm::rig
