// Each example, worked as a user would, down to quitting it.

#include "tests/rig/shell.h"

#include <fstream>

namespace jm::rig {
namespace {

Launch Example(const std::string& name, std::vector<std::string> arguments = {}) {
    // The program and the script go in front, so that the given arguments reach the script.
    arguments.insert(arguments.begin(), {"jmvo", JM_SOURCE_DIR "/examples/" + name});
    return {.command = std::move(arguments), .captureErrors = true};
}

void ExpectCleanExit(Shell& shell) {
    EXPECT_EQ(shell.WaitForExit(), 0);
    // Errors are captured apart from the screen, so a complaint fails the test even if the example
    // goes on and exits with 0.
    EXPECT_EQ(shell.Errors(), "");
    EXPECT_TRUE(shell.TerminalRestored());
}

TEST(Examples, Hello) {
    Shell shell(Example("hello.tcl"));
    ASSERT_TRUE(shell.WaitForText("Your name:"));
    shell.Send("Zoë\t\r");
    ASSERT_TRUE(shell.WaitForText("Hello, Zoë!"));
    shell.Send("\t ");
    ExpectCleanExit(shell);
}

TEST(Examples, Tour) {
    Shell shell(Example("tour.tcl"));
    ASSERT_TRUE(shell.WaitForText("Origins"));
    for (const char* key : {"F10", "Right", "s", "l", "F10", "Right", "m", "F10", "Right", "p"}) {
        shell.Press(key);
    }
    ASSERT_TRUE(shell.WaitForText("A large Americano with milk for Zoë."));
    shell.Press("Control-q");
    ExpectCleanExit(shell);
}

TEST(Examples, Editor) {
    Launch launch = Example("editor.tcl", {"notes.txt"});
    launch.files["notes.txt"] = "one\ntwo three\n";
    Shell shell(launch);
    ASSERT_TRUE(shell.WaitForText("two three"));
    shell.Press("Control-g");
    // The search ignores case: TWO finds and selects two, and the 2 typed next replaces it.
    shell.Send("TWO\r2");
    shell.Press("Control-q");
    ASSERT_TRUE(shell.WaitForText("Discard changes"));
    // Declining keeps the editor open with its change. After saving, the same key must quit
    // without asking again.
    shell.Send("n\r");
    shell.Press("Control-s");
    shell.Press("Control-q");
    ExpectCleanExit(shell);

    // Read only after the shell has exited, when the file is complete.
    std::ifstream saved(shell.Folder().Path() / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator(saved), {}), "one\n2 three\n");
}

TEST(Examples, Stock) {
    Shell shell(Example("stock.tcl", {JM_SOURCE_DIR "/examples/stock.rec"}));
    ASSERT_TRUE(shell.WaitForText("Items: 6   Kinds: 4"));
    // An octal escape takes at most three digits, so this is the byte 2, the barcode 4006381333931
    // and the byte 3.
    shell.Send("\0024006381333931\003");
    ASSERT_TRUE(shell.WaitForText("4  4006381333931"));
    shell.Press("Control-q");
    ExpectCleanExit(shell);
}

} // namespace
} // namespace jm::rig
