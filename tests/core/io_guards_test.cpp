/*
 * Runs scripts in a shell on the rig's terminal and checks that printing and running other
 * programs leave the screen intact. The scripts call puts and exec, and reach the commands behind
 * them as ____puts and ____exec. The tests type keys, wait for text that shows a step to be over,
 * and then check the exit status.
 */
#include "tests/rig/input.h"
#include "tests/rig/shell.h"

#include <csignal>

namespace jm {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Guards, PutsGoesToStandardErrorEvenAfterTheToolkitHasGone) {
    rig::Shell shell(R"(
        puts one; puts -nonewline two; puts stdout three; puts -nonewline file1 four
        puts -nonewline
        chan puts stdout five; puts stdout six nonewline
        set file [open copied w+]; puts $file seven; seek $file 0; chan copy $file stdout
        puts serial1 nine
        ____puts unguarded
        destroy .
        puts [exec -endwin echo eight]
    )",
                     {.captureErrors = true});
    EXPECT_EQ(shell.WaitForExit(), 0);
    // A lone -nonewline is itself the text to print, while the older form with nonewline after the
    // text drops the newline of six.
    EXPECT_EQ(shell.Errors(), "one\ntwothree\nfour-nonewline\nfive\nsixseven\nnine\neight\n");
    EXPECT_THAT(shell.Output(), HasSubstr("unguarded"));
    EXPECT_TRUE(shell.TerminalRestored());
}

TEST(Guards, AMovedCommandIsFollowedUntilItIsDeleted) {
    rig::Shell shell(R"(
        rename ____exec elsewhere
        puts [exec echo renamed]
        rename elsewhere {}
        catch {exec echo deleted} message
        puts $message
        exit
    )",
                     {.captureErrors = true});
    EXPECT_EQ(shell.WaitForExit(), 0);
    // The guard finds ____exec under its new name, but the error after its deletion still gives
    // the first name.
    EXPECT_EQ(shell.Errors(), "renamed\ninvalid command name \"____exec\"\n");
}

// The second read keeps the child alive after its greeting, so that a test can see it. The catch
// is for a child ended by an interrupt, which exec reports as an error.
constexpr std::string_view lendingScript = R"(
    pack [frame .f -width 3 -height 3 -border @]
    bind . e {
        catch {exec -endwin sh -c {echo Name:; read name; echo Hello $name; read more} >@stdout}
    }
    bind . <Up> {.f configure -border U}
    bind . <ButtonPress-1> {exit 7}
)";

TEST(Guards, ExecEndwinLendsTheTerminalAndTakesItBack) {
    rig::Shell shell(lendingScript);
    ASSERT_TRUE(shell.WaitForText("@@@"));
    shell.Send("e");
    ASSERT_TRUE(shell.WaitForText("Name:"));
    EXPECT_TRUE(shell.TerminalRestored());
    shell.Send("Ann\r");
    ASSERT_TRUE(shell.WaitForText("Hello Ann"));
    shell.Send("\r");
    ASSERT_TRUE(shell.WaitForText("@@@"));
    EXPECT_THAT(shell.Screen().Picture(), Not(HasSubstr("Hello")));
    // The border changes only if the shell reads keys again.
    shell.Press("Up");
    ASSERT_TRUE(shell.WaitForText("UUU"));
    EXPECT_TRUE(shell.Screen().ReportsMouse());
    shell.Send(rig::MouseReport(1, true, {1, 1}));
    EXPECT_EQ(shell.WaitForExit(), 7);
    EXPECT_TRUE(shell.TerminalRestored());
}

TEST(Guards, TheInterruptKeyEndsOnlyTheChild) {
    rig::Shell shell(lendingScript);
    ASSERT_TRUE(shell.WaitForText("@@@"));
    shell.Send("e");
    ASSERT_TRUE(shell.WaitForText("Name:"));
    shell.Press("Control-c");
    ASSERT_TRUE(shell.WaitForText("@@@"));
    shell.Press("Up");
    ASSERT_TRUE(shell.WaitForText("UUU"));
    // With the child gone, an interrupt must kill the shell itself again.
    shell.Signal(SIGINT);
    EXPECT_EQ(shell.WaitForExit(), rig::KilledBy(SIGINT));
    EXPECT_TRUE(shell.TerminalRestored());
}

} // namespace
} // namespace jm
