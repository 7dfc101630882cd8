// The life of the process: arguments, start-up, exit statuses, and the terminal it leaves behind.

#include "base/format.h"
#include "tests/rig/shell.h"

#include <csignal>

namespace jm::rig {
namespace {

using testing::HasSubstr;

// The update draws the bar at once, so a test that sees it knows how far the script has come. The
// newline ends the command, so that a test can put another one after it.
constexpr std::string_view showBar = "pack [frame .bar -width 4 -border Q] -anchor nw; update\n";
constexpr std::string_view bar = "QQQQ";

// Another program on the same terminal, as a script may make only standard error non-blocking.
constexpr std::string_view nonBlocking =
    "exec perl -MFcntl -e {fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK)}";

// Writes one Tcl list, in which a word with spaces or brackets keeps its braces, so that the
// bounds between the words can be checked as well as their text.
constexpr std::string_view reportArguments = R"(
    set file [open report w]
    puts -nonewline $file [list [file tail $argv0] $argc $argv $tcl_interactive \
        [lindex [bindtags .] 1] [package present Jm] $jm_version [info procs init]]
    close $file
    exit
)";

// The name has a space and brackets, so it would break if it were ever evaluated or split. `$argc`
// counts only what follows the script: -a and "b c" make 2. The window's class is the tail of the
// script's name with a capital, "X [y]".
TEST(Shell, TakesItsFirstArgumentForTheScript) {
    Shell shell({.command = {"jmvo", "./x [y]", "-a", "b c"},
                 .files = {{"x [y]", std::string(reportArguments)}}});
    EXPECT_EQ(shell.WaitForExit(), 0);
    EXPECT_EQ(shell.Folder().Read("report"), "{x [y]} 2 {-a {b c}} 0 {X [y]} 8.5 8.5 {}");
}

// With no script the name comes from the command itself, and `tcl_interactive` is 1.
TEST(Shell, ReadsTheStartUpFileWithoutAScript) {
    Shell shell({.command = {"jmvo"}, .files = {{"jmvo.rc", std::string(reportArguments)}}});
    EXPECT_EQ(shell.WaitForExit(), 0);
    EXPECT_EQ(shell.Folder().Read("report"), "jmvo 0 {} 1 Jmvo 8.5 8.5 {}");
}

// The timer is set before the error, so status 7 can come only from an event loop that still runs
// after it. Of the error just the message is printed, without a stack trace.
TEST(Shell, GoesOnAfterAnErrorInTheStartUpFile) {
    Shell shell({.command = {"jmvo"},
                 .files = {{"jmvo.rc", "after 0 {exit 7}; error oops"}},
                 .captureErrors = true});
    EXPECT_EQ(shell.WaitForExit(), 7);
    EXPECT_EQ(shell.Errors(), "oops\n");
}

TEST(Shell, EndsABindingThatReturnsAsUpdateDoes) {
    // Nothing of the main loop may run at the interpreter's outermost level, where a `return`
    // would pass for success. The idle call that writes the log runs after the error's report.
    // Nor may a script meet the command that the loop runs in. The bar shows only once the loop
    // runs, so that the key cannot arrive before the binding, nor inside an update.
    Shell shell(R"(
        frame .bar -width 4 -border Q
        interp bgerror {} {apply {args {lappend ::log error}}}
        proc Names {{space ::}} {
            set names [info commands ${space}::*]
            foreach child [namespace children $space] {lappend names {*}[Names $child]}
            lsort $names
        }
        set before [Names]
        bind .bar a {
            lappend log a [expr {[Names] eq $before}]
            after idle {after idle {set f [open report w]; puts -nonewline $f $log; exit}}
            return
            lappend log never
        }
        bind all a {lappend log all}
        focus .bar
        pack .bar -anchor nw
    )");
    ASSERT_TRUE(shell.WaitForText(bar));
    shell.Send("a");
    EXPECT_EQ(shell.WaitForExit(), 0);
    // The "a" is the key's binding, and 1 says that it met the same commands in all namespaces as
    // the script did before the loop. The `return` is reported as an error and keeps the binding
    // of `all` from running, so neither "never" nor "all" is in the log.
    EXPECT_EQ(shell.Folder().Read("report"), "a 1 error");
}

TEST(Shell, NeedsATerminalOnBothSides) {
    for (const char* redirection : {"</dev/null", ">/dev/null"}) {
        // The word after the command becomes $0, which spares quoting the path. With `exec` the
        // program takes the place of /bin/sh, so that the status is its own.
        Shell shell({.command = {"/bin/sh", "-c", Format(R"(exec "$0" {})", redirection),
                                 JM_BINARY_DIR "/jmvo"}});
        EXPECT_EQ(shell.WaitForExit(), 1);
        EXPECT_EQ(shell.Screen().Picture(), "standard input/output must be terminal");
        // Without an escape byte in the output, the screen was never set up, which matters when
        // the output goes elsewhere.
        EXPECT_EQ(shell.Output().find('\033'), std::string::npos);
    }
}

TEST(Shell, LeavesStartUpErrorsReadable) {
    // Start-up fails at a different point in each: after the script has drawn, before it draws,
    // with no script to read, with a terminal unknown to curses, and with a copy of the program
    // that is too far from its library to find it. The message must still be on the screen once
    // the process has ended.
    const struct {
        Launch launch;
        const char* message;
    } failures[] = {
        {{.command = {"jmvo", "a"}, .files = {{"a", "update; error oops"}}},
         "oops\n    while executing\n"},
        {{.command = {"jmvo", "a"}, .environment = {{"TERM", "vt100"}}, .files = {{"a", "oops"}}},
         "invalid command name \"oops\"\n    while executing\n"},
        {{.command = {"jmvo", "nosuch"}}, R"(couldn't read file "nosuch")"},
        // Curses itself loses some memory when it cannot start.
        {{.command = {"jmvo"},
          .environment = {{"TERM", "nosuch"}, {"LSAN_OPTIONS", "detect_leaks=0"}}},
         "nosuch"},
        {{.command = {"/bin/sh", "-c", R"(mkdir -p a/b/c; cp "$0" a/b/c; exec a/b/c/jmvo)",
                      JM_BINARY_DIR "/jmvo"},
          .size = {200, 200}},
         "application-specific initialization failed: Can't find a usable jm.tcl"},
    };
    for (const auto& [launch, message] : failures) {
        Shell shell(launch);
        EXPECT_EQ(shell.WaitForExit(), 1) << message;
        EXPECT_THAT(shell.Screen().Picture(), HasSubstr(message));
        EXPECT_TRUE(shell.TerminalRestored()) << message;
    }
}

TEST(Shell, EndsWithTheRightStatusHoweverItIsTold) {
    // Each script runs when q is pressed, with the bar already shown. Some statuses carry a
    // result: `exit [catch b][catch bell]` joins two failures into 11, and the `string equal`
    // gives 1 if the message is the expected one. The `time` row nests 2000 frames, .a.a.a and so
    // on, to destroy them from the top. Rows with `vxwait` need the wait to end with the
    // application and the script to go on to its own `exit`.
    const std::pair<std::string, int> endings[] = {
        {"exit", 0},
        {"exit 3", 3},
        // The terminal's status flags are shared with whoever else uses it.
        {Format("{}; exit 2", nonBlocking), 2},
        {Format("destroy .; {}; exit 2", nonBlocking), 2},
        {"destroy .", 0},
        {"rename . {}", 0},
        {"destroy . .bar", 0},
        {"bind .bar <Destroy> {exit 4}; destroy .bar", 4},
        {"bind .bar <Destroy> {exit 4}; destroy .", 4},
        {"time {frame [append deep .a]} 2000; bind Frame <Destroy> {exit 4}; destroy .a", 4},
        {"bind .bar <Destroy> {destroy .}; exit 5", 5},
        {"bind .bar <Map> {destroy .}; .bar configure -width 9", 0},
        {"after 0 {destroy .}; vxwait variable never; exit 6", 6},
        {"after 0 {destroy .}; vxwait window .bar; exit 6", 6},
        {".bar configure -bg red; destroy .; after 1 {set v 1}; vwait v; exit 7", 7},
        {R"(destroy .; catch {frame .f} m; exit [string equal $m "toolkit uninstalled"])", 1},
        {"rename bell b; proc bell {} {}; destroy .; exit [catch b][catch bell]", 11},
        // The replay ends with the application, and so finds no window missing.
        {R"(set f [open r w]; puts $f "# JM-RECORDER\ndestroy .\n<Key> . a"; close $f
            recorder replay r; rename exit e; proc exit {} {after 1 {set v 1}; vwait v; e 8})",
         8},
    };
    for (const auto& [script, status] : endings) {
        // Format fills each {} and leaves other braces alone, so the outer pair is Tcl's: "exit 3"
        // becomes `bind . q {exit 3}` before the bar is packed.
        Shell shell(Format("bind . q {{}}; {}", script, showBar), {.captureErrors = true});
        ASSERT_TRUE(shell.WaitForText(bar));
        // The keys after q come while the application is ending, and must neither change the
        // status nor cause an error.
        shell.Send("qxyz");
        EXPECT_EQ(shell.WaitForExit(), status) << script;
        EXPECT_TRUE(shell.TerminalRestored()) << script;
        EXPECT_EQ(shell.Errors(), "") << script;
    }
}

TEST(Shell, ClearsTheScreenUnlessToldNotTo) {
    for (const char* type : {"xterm-256color", "tmux-256color", "linux", "vt100"}) {
        Shell shell(Format("{} exit", showBar), {.environment = {{"TERM", type}}});
        EXPECT_EQ(shell.WaitForExit(), 0);
        // The bar did reach the terminal, so the empty screen below was cleared and not just never
        // drawn on.
        EXPECT_THAT(shell.Output(), HasSubstr("Q"));
        EXPECT_EQ(shell.Screen().StyledPicture(), "") << type;
        EXPECT_TRUE(shell.TerminalRestored()) << type;

        // The status still counts after -noclear, and the terminal's modes are restored although
        // the picture stays.
        Shell keeping(Format("{} exit -noclear 2", showBar), {.environment = {{"TERM", type}}});
        EXPECT_EQ(keeping.WaitForExit(), 2);
        EXPECT_EQ(keeping.Screen().Picture(), bar) << type;
        EXPECT_TRUE(keeping.TerminalRestored()) << type;
    }
}

TEST(Shell, RestoresTheTerminalOnSignals) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGVTALRM, SIGPROF,
                             SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX}) {
        // The script never returns to the event loop. A sanitizer would claim the fault as its own.
        Shell shell(Format("{} fconfigure stderr -blocking 0; while 1 {after 1000}", showBar),
                    {.environment = {{"ASAN_OPTIONS", "handle_segv=0"}}});
        ASSERT_TRUE(shell.WaitForText(bar));
        // Without this, the check after the signal would also pass for a program that had never
        // changed the terminal.
        ASSERT_FALSE(shell.TerminalRestored());
        shell.Signal(signal);
        // The process has to die of the signal itself, and not exit with some status, so that its
        // parent sees the true cause.
        EXPECT_EQ(shell.WaitForExit(), KilledBy(signal));
        EXPECT_TRUE(shell.TerminalRestored()) << signal;
    }
}

TEST(Shell, EndsWhenTheTerminalIsGone) {
    // A signal that is ignored stays ignored across `exec`. In the second case SIGHUP therefore
    // does not end the program, which has to notice by itself that the terminal is gone, and
    // leaves with 99.
    for (const auto& [prelude, status] : {std::pair("", KilledBy(SIGHUP)), {"trap '' HUP;", 99}}) {
        Shell shell({.command = {"/bin/sh", "-c", Format(R"({} exec "$0" a)", prelude),
                                 JM_BINARY_DIR "/jmvo"},
                     .files = {{"a", std::string(showBar)}}});
        ASSERT_TRUE(shell.WaitForText(bar));
        shell.HangUp();
        EXPECT_EQ(shell.WaitForExit(), status);
    }
}

} // namespace
} // namespace jm::rig
