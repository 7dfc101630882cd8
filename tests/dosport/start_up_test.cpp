// How jmvo-dos starts: its code page, its start-up file and its complaints.

#include "tests/rig/shell.h"

namespace jm {
namespace {

TEST(DosStartUp, TheCodePageComesFromTheEnvironment) {
    // An empty setting counts as 437. There is no encoding for 999, while none stands for a system
    // that reports no code page, which gives iso8859-1.
    const std::pair<const char*, const char*> cases[] = {
        {"850", "cp850"}, {"", "cp437"}, {"999", "utf-8"}, {"none", "iso8859-1"}};
    for (const auto& [setting, expected] : cases) {
        rig::Shell shell({.command = {"jmvo-dos"},
                          .environment = {{"JM_DOS_CODEPAGE", setting}},
                          .files = {{"jmvo.rc", "puts -nonewline stderr [encoding system]; exit"}},
                          .captureErrors = true});
        EXPECT_EQ(shell.WaitForExit(), 0);
        EXPECT_EQ(shell.Errors(), expected);
    }
}

TEST(DosStartUp, AScriptInTheCodePageIsQuotedInTheTerminalsEncoding) {
    // The script's byte 0x82 is é in cp437. It has to be decoded from there and encoded again for
    // the terminal, as UTF-8 or as the byte 0xe9.
    for (const auto& [locale, expected] : {std::pair{"C.UTF-8", "café"}, {"C", "caf\xe9"}}) {
        rig::Shell shell({.command = {"jmvo-dos", ".\\script.tcl"},
                          .environment = {{"LANG", locale}},
                          .files = {{"script.tcl", "error caf\x82"}}});
        EXPECT_EQ(shell.WaitForExit(), 1);
        EXPECT_THAT(shell.Output(), testing::HasSubstr(expected));
    }
}

TEST(DosStartUp, AScriptMayBeNamedRelativeToTheDrive) {
    rig::Shell shell({.command = {"jmvo-dos", "c:script.tcl"},
                      .files = {{"script.tcl", "exit [string length [info script]]"}}});
    // The name is kept as it was given: c: and script.tcl are 2 + 10 = 12 characters.
    EXPECT_EQ(shell.WaitForExit(), 12);
}

TEST(DosStartUp, ATerminalWithoutUnicodeShowsWhatComesNearest) {
    // The four bytes are ┌, ─, ╔ and α in cp437. The single lines can still be drawn, while ╔
    // becomes a plus sign and α an a.
    rig::Shell shell({.command = {"jmvo-dos", "script.tcl"},
                      .environment = {{"LANG", "C"}},
                      .files = {{"script.tcl", "pack [label .l -text \xda\xc4\xc9\xe0.]"}}});
    EXPECT_TRUE(shell.WaitForText("┌─+a."));
}

} // namespace
} // namespace jm
