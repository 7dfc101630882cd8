// What `cmake --install` gives: a tree that works wherever it is put, with no variable set.

#include "tests/rig/shell.h"

#include <filesystem>

namespace jm::rig {
namespace {

namespace fs = std::filesystem;

/// Staged as a package would be, and then moved to a place that the build has never heard of.
class Installed : public testing::Test {
protected:
    void SetUp() override {
        Program cmake({.command = {JM_CMAKE, "--install", JM_BINARY_DIR, "--prefix", "/opt/jm"},
                       .environment = {{"DESTDIR", folder.Path() / "stage"}}});
        ASSERT_EQ(cmake.WaitForExit(), 0) << cmake.Output();
        fs::rename(folder.Path() / "stage/opt/jm", prefix);
    }

    [[nodiscard]] Launch OnPath(const fs::path& script) const {
        return {.command = {script}, .environment = {{"PATH", prefix / "bin"}}};
    }

    ScratchFolder folder;
    fs::path prefix = folder.Path() / "moved here";
};

TEST_F(Installed, ShellsRunScriptsWithTheirOwnLibrary) {
    // Only the installed copy of the library has this.
    folder.Write("moved here/lib/jm8.5/welcome.tcl", "set origin installed");
    for (const std::string name : {"jmvo", "jmvo-dos"}) {
        SCOPED_TRACE(name);
        folder.Write(name, "#!/usr/bin/env " + name +
                               "\nfocus [button .b -text $origin -command {exit 7}]; pack .b");
        fs::permissions(folder.Path() / name, fs::perms::owner_all);
        Shell shell(OnPath(folder.Path() / name));
        ASSERT_TRUE(shell.WaitForText("installed"));
        shell.Press("Return");
        EXPECT_EQ(shell.WaitForExit(), 7);
    }
}

TEST_F(Installed, ShellFindsItsLibraryThroughALink) {
    fs::create_symlink(prefix / "bin/jmvo", folder.Path() / "link");
    Shell shell({.command = {folder.Path() / "link"}});
    EXPECT_TRUE(shell.WaitForText("Control-c leaves"));
}

TEST_F(Installed, HasExamplesThatRunAndAPageForEachName) {
    Shell shell(OnPath(prefix / "share/doc/jmvo/examples/hello.tcl"));
    EXPECT_TRUE(shell.WaitForText("Your name:"));
    for (const char* page : {"man1/jmvo.1", "man1/jmvo-dos.1", "man3/entry.3jm", "man3/bell.3jm"}) {
        EXPECT_TRUE(fs::exists(prefix / "share/man" / page)) << page;
    }
}

} // namespace
} // namespace jm::rig
