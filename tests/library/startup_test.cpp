// What the library does for the process as a whole: background errors, and a start with no script.

#include "base/format.h"
#include "tests/rig/input.h"
#include "tests/rig/shell.h"

namespace jm::rig {
namespace {

using testing::HasSubstr;
using testing::Not;

// The errors are raised from idle handlers, after the binding has returned, and so reach the
// background handler. The first message is queued twice.
constexpr std::string_view failingForm = R"(
    pack [entry .e]
    .e insert 0 ready
    focus .e
    bind .e ! {foreach n {first first second} {after idle [list error "the $n fault"]}}
)";

TEST(BackgroundError, IsShownUntilAKeyAndGivesTheFocusBack) {
    Shell shell(failingForm);
    ASSERT_TRUE(shell.WaitForText("ready"));
    shell.Send("!");
    ASSERT_TRUE(shell.WaitForText("the first fault"));
    shell.Send("x");
    // One key has to be enough to get from the first fault to the second, although the first was
    // raised twice.
    ASSERT_TRUE(shell.WaitForText("the second fault"));
    // The "y" closes the message and must not reach the entry. The rest goes there, behind the "!"
    // that the entry took earlier.
    shell.Send("yback");
    ASSERT_TRUE(shell.WaitForText("!back"));
    EXPECT_THAT(shell.Screen().Picture(), Not(HasSubstr("fault")));
}

TEST(BackgroundError, GoesToARedirectedStandardError) {
    // Tcl reports a background error from an idle handler. The exit is put off by two rounds of
    // those, so that the report is written first.
    Shell shell("after 0 {error oops}; after 0 {after idle {after idle exit}}",
                {.captureErrors = true});
    EXPECT_EQ(shell.WaitForExit(), 0);
    EXPECT_THAT(shell.Errors(), HasSubstr("oops\n    while executing"));
    EXPECT_THAT(shell.Output(), Not(HasSubstr("oops")));
}

TEST(BackgroundError, ShowsTheFaultOfAStartUpFile) {
    Shell shell({.command = {"jmvo"}, .files = {{"jmvo.rc", "error {bad start}"}}});
    EXPECT_TRUE(shell.WaitForText("bad start"));
}

// The script's bgerror exits with 9, so an error raised on the way out changes the status that is
// expected to be 0. The vwait keeps the script alive after "." is gone, until the nested timers
// have let the pending events run.
TEST(Bindings, SurviveAKeyThatEndsTheApplication) {
    const struct {
        const char* key;
        const char* binding;
    } cases[] = {
        // The library's traversal lays out the form while the application ends.
        {"Tab", "after idle {destroy .; after 0 {after idle {set over 1}}}"},
        // The library's repainting comes after the binding on "." has ended it.
        {"Control-l", "destroy .; after 0 {after idle {set over 1}}"},
    };
    for (const auto& [key, binding] : cases) {
        SCOPED_TRACE(key);
        // Format fills the first "{}" with the key and turns "{{}}" into the braces around the
        // binding.
        Shell shell(Format("proc bgerror {message} {exit 9}\n"
                           "pack [label .l -text ready]\n"
                           "bind . <{}> {{}}\n"
                           "vwait over",
                           key, binding));
        ASSERT_TRUE(shell.WaitForText("ready"));
        shell.Press(key);
        EXPECT_EQ(shell.WaitForExit(), 0);
    }
}

TEST(Menus, SurviveACascadeThatEndsTheApplicationWhenItCloses) {
    Shell shell(R"(
        proc bgerror {message} {exit 9}
        pack [menubutton .mb -text File -menu .mb.m] -anchor w
        menu .mb.m
        .mb.m add command -label Open
        .mb.m add cascade -label More -menu .mb.m.s
        menu .mb.m.s
        .mb.m.s add command -label Deep
        bind .mb.m.s <Unmap> {destroy .; after 0 {after idle {set over 1}}}
        vwait over
    )");
    ASSERT_TRUE(shell.WaitForText("File"));
    // These keys enter the menu button, open its menu and then the cascade, so that there is a
    // nested menu to close.
    for (const char* key : {"F10", "Down", "Right"}) {
        shell.Press(key);
    }
    ASSERT_TRUE(shell.WaitForText("Deep"));
    // The press closes the cascade, and its Unmap binding destroys "." while the menus are still
    // being taken down. A status of 9 would tell of an error in that.
    shell.Send(MouseReport(1, true, {1, 1}));
    EXPECT_EQ(shell.WaitForExit(), 0);
}

TEST(Welcome, SaysHowToLeave) {
    Shell shell({.command = {"jmvo"}});
    ASSERT_TRUE(shell.WaitForText("Control-c leaves"));
    shell.Press("Control-c");
    EXPECT_EQ(shell.WaitForExit(), 0);
}

TEST(Welcome, BindsNothingWhenThereIsAStartUpFile) {
    Shell shell({.command = {"jmvo"},
                 .files = {{"jmvo.rc", "pack [label .l -text ready]; bind . q {exit 5}"}}});
    ASSERT_TRUE(shell.WaitForText("ready"));
    // "\003" is Control-c, which leaves with 0 on the welcome screen. Here it must do nothing, so
    // that the "q" behind it is still read and gives 5.
    shell.Send("\003q");
    EXPECT_EQ(shell.WaitForExit(), 5);
}

} // namespace
} // namespace jm::rig
