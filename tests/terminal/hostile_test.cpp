// Terminals that flood, stall, shrink and are taken away, under an application of real widgets.

#include "base/format.h"
#include "tests/rig/input.h"
#include "tests/rig/shell.h"

#include <csignal>
#include <fstream>
#include <random>
#include <thread>

namespace jm::rig {
namespace {

// F12 calls `finish`, which a test redefines to save what it wants to compare. Background errors
// go to standard error, which has to be empty at the end. The border puts a "|" right before the
// entry, so that "|ab" on the screen means an entry that starts with "ab".
constexpr std::string_view application = R"(
    . configure -border {+ - |}
    pack [menubutton .mb -text Menu -underline 0 -menu .mb.m] [entry .entry] \
        [checkbutton .check -text 日本] [listbox .list -height 3] [tree .tree -height 3] -fill x
    pack [scrollbar .bar -command {.text yview}] -side right -fill y
    pack [text .text -yscrollcommand {.bar set}] -fill both -expand 1
    menu .mb.m
    .mb.m add checkbutton -label Item
    .list insert end a b c d e f
    .text insert end [string repeat "some wörds " 200]
    focus .entry
    proc bgerror {message} {puts stderr $::errorInfo}
    bind all <F12> finish
    proc finish {} exit
    proc save {text} {
        set file [open saved w]
        puts -nonewline $file $text
        close $file
        exit
    }
)";

class Application : public Shell {
public:
    // The additions come last, so that their `finish` replaces the one above.
    explicit Application(std::string_view additions = "", Size size = {80, 24})
        : Shell(Format("{}\n{}", application, additions), {.size = size, .captureErrors = true}) {
        // Input is sent only after something has been drawn. This is no ASSERT, since those return
        // from the function and cannot stand in a constructor.
        EXPECT_TRUE(WaitUntil([this] { return !Screen().Picture().empty(); }));
    }

    /// Expects it to work through all that was sent, and to end well.
    void Finish() {
        // Input is handled in order, so an exit by this key means that everything sent before it
        // has been read.
        Press("F12");
        EXPECT_EQ(WaitForExit(), 0);
        EXPECT_EQ(Errors(), "");
        EXPECT_TRUE(TerminalRestored());
    }
};

/// No two of its words are alike, so that one out of order shows.
std::string Prose(std::size_t characters, char separator) {
    std::string text;
    // A word has ten characters: é, seven digits, 日 and a space or separator. That makes 13 bytes
    // in UTF-8, so 100'000 characters are 130'000 bytes, with characters that may be cut anywhere.
    // Every seventh word ends with the separator.
    for (std::size_t word = 0; word < characters / 10; ++word) {
        text += Format("é{}日{}", 1'000'000 + word, word % 7 == 6 ? separator : ' ');
    }
    return text;
}

/// The letter by which the kernel tells what a process is doing.
char StateOf(const Program& program) {
    std::ifstream file(Format("/proc/{}/stat", program.Id()));
    std::string field;
    // The state is the third field, after the number and the name. A name with a space in it would
    // shift the fields.
    file >> field >> field >> field;
    return field.at(0);
}

/// Waits without reading the terminal.
bool StallUntil(const std::function<bool()>& condition) {
    // Gives up with false after the same patience as the waits that do read.
    const auto deadline = std::chrono::steady_clock::now() + Program::patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(HostileTerminal, NoiseDoesNoHarmAtAnySize) {
    for (const Size size : {Size{1, 1}, {80, 24}, {500, 200}}) {
        SCOPED_TRACE(size.width);
        Application shell("bind all <Control-l> {}", size);
        // The fixed seed gives the same noise in every run, so that a failure can be repeated.
        std::minstd_rand random(1);
        const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
        std::string noise;
        for (int round = 0; round < 2000; ++round) {
            // Positions go past the edge on purpose: at a width of 80 they run from 0 to 81, where
            // the last column is 79.
            noise += MouseReport(1 + below(3), below(2) == 0,
                                 {below(size.width + 2), below(size.height + 2)});
            noise += KeyBytes(shell.TerminalType(),
                              std::array{"Up", "Down", "Next", "Return", "Escape"}.at(below(5)));
            std::generate_n(std::back_inserter(noise), below(16), [&] { return below(256); });
        }
        // The noise may end inside a sequence, such as a mouse report that still takes three
        // bytes. The spaces fill it up, so that F12 is not swallowed.
        shell.Send(noise + "    ");
        shell.Finish();
    }
}

TEST(HostileTerminal, AStormOfResizesLosesNoKeyAndLeavesThePictureWhole) {
    Application shell("proc finish {} {save [.entry get]}");
    ASSERT_TRUE(shell.WaitForText("wörds"));
    shell.Send("ab");
    ASSERT_TRUE(shell.WaitForText("|ab"));
    const std::string picture = shell.Screen().StyledPicture();
    std::minstd_rand random(1);
    for (int round = 0; round < 500; ++round) {
        shell.Resize({static_cast<int>(2 + random() % 200), static_cast<int>(1 + random() % 60)});
        // An x and the key that deletes it. If one of the two were lost, the entry would end with
        // an x too many or without its b.
        shell.Send("x\177");
        shell.Exchange();
    }
    shell.Resize({80, 24});
    // Back at the first size, the screen must show the same text in the same styles, with nothing
    // left over from other sizes.
    EXPECT_TRUE(shell.WaitUntil([&] { return shell.Screen().StyledPicture() == picture; }));
    shell.Finish();
    EXPECT_EQ(shell.Folder().Read("saved"), "ab");
}

TEST(HostileTerminal, AHugePasteArrivesWhole) {
    const char* intoEntry = "proc finish {} {save [.entry get]}";
    const char* intoText =
        ".text delete 1.0 end; focus .text; proc finish {} {save [.text get 1.0 end-1c]}";
    // One long line in the entry, many lines in the text, and one long line in the text.
    for (const auto& [script, separator] :
         {std::pair(intoEntry, ' '), {intoText, '\r'}, {intoText, ' '}}) {
        Application shell(script);
        std::string text = Prose(100'000, separator);
        // In parts, since all of it may take a busy machine longer than one wait allows.
        constexpr std::size_t part = 20'000;
        for (std::size_t sent = 0; sent < text.size(); sent += part) {
            shell.Send(text.substr(sent, part));
            ASSERT_TRUE(shell.WaitUntil([&] { return !shell.InputPending(); }));
        }
        shell.Finish();
        // Return is sent as a carriage return, but the text widget stores a newline.
        std::ranges::replace(text, '\r', '\n');
        // Compared inside EXPECT_TRUE, so that a failure does not print both long texts.
        EXPECT_TRUE(shell.Folder().Read("saved") == text) << script;
    }
}

TEST(HostileTerminal, ScansBackToBackArriveInOrder) {
    // The scans are framed by the bytes 2 and 3, as given to `curses barcode`. The list is saved
    // with a space after it, since each code expected below ends with one.
    Application shell(R"(
        curses barcode 2 3 60000
        bind .entry <BarCode> {lappend codes %A}
        proc finish {} {save "$::codes "}
    )");
    std::string codes;
    for (int code = 0; code < 1000; ++code) {
        shell.Send(Format("\002code-{}\003", code));
        codes += Format("code-{} ", code);
    }
    shell.Finish();
    EXPECT_EQ(shell.Folder().Read("saved"), codes);
}

TEST(HostileTerminal, OneThatStopsReadingIsWaitedFor) {
    // Far more output than a terminal holds.
    const std::string script = R"(
        bind .entry <Return> {
            close [open started w]
            for {set round 0} {$round < 200} {incr round} {
                .text insert 1.0 [string repeat "$round " 400]
                update screen
                update
            }
            .text insert 1.0 "the end "
        }
        proc finish {} {save [.entry get]}
    )";
    // Another program that shares the terminal, as the toolkit refuses a script this.
    const char* nonBlocking =
        "exec perl -MFcntl -e {fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK)}";
    for (const char* prelude : {"", nonBlocking}) {
        SCOPED_TRACE(prelude);
        Application shell(prelude + script);
        shell.Send("before\r");
        // The file shows that the binding has begun, and 'S' that the process sleeps. As nobody
        // reads its output, it is then waiting for the terminal, also where writes do not block.
        ASSERT_TRUE(StallUntil(
            [&] { return exists(shell.Folder().Path() / "started") && StateOf(shell) == 'S'; }));
        shell.Send(" during");
        // Reading starts again here. Each round inserts at the front, so the last one, 199,
        // follows "the end".
        EXPECT_TRUE(shell.WaitForText("|the end 199 199"));
        shell.Finish();
        EXPECT_EQ(shell.Folder().Read("saved"), "before during");
    }
}

TEST(HostileTerminal, IsLentToTheCommandShellWhileTheProgramIsStopped) {
    for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU, SIGSTOP}) {
        SCOPED_TRACE(signal);
        // `set -m` makes the program a job of its own, so /bin/sh goes on when it stops. The
        // `read` holds the job back until the test sends a newline, and `fg` then continues it.
        const char* jobs = R"(set -m; "$0" a; stty sane; printf '\033[2Jstopped'; read line; fg)";
        Shell shell({.command = {"/bin/sh", "-c", jobs, JM_BINARY_DIR "/jmvo"},
                     .files = {{"a", Format("{} bind all <Key-z> {exec sh -c {kill -{} $PPID}}",
                                            application, signal)}}});
        ASSERT_TRUE(shell.WaitForText("wörds"));
        shell.Press("z");
        ASSERT_TRUE(shell.WaitForText("stopped"));
        // SIGSTOP cannot be caught, so the program has no chance to leave the alternate screen or
        // turn off the mouse. For the other signals it must do both before it stops.
        EXPECT_EQ(shell.Screen().OnAlternateScreen(), signal == SIGSTOP);
        EXPECT_EQ(shell.Screen().ReportsMouse(), signal == SIGSTOP);
        shell.Send("\n");
        ASSERT_TRUE(shell.WaitForText("wörds"));
        EXPECT_TRUE(shell.Screen().OnAlternateScreen() && shell.Screen().ReportsMouse());
        shell.Press("Left");
        shell.Press("y");
        // The z that sent the signal was also typed into the entry. Left moves before it, so y
        // gives "yz" and shows that keys work again.
        EXPECT_TRUE(shell.WaitForText("|yz"));
        shell.Press("F12");
        EXPECT_EQ(shell.WaitForExit(), 0);
        EXPECT_FALSE(shell.Screen().OnAlternateScreen());
    }
}

} // namespace
} // namespace jm::rig
