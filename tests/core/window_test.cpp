// Trees of windows deeper than a stack could hold a level of each.

#include "tests/rig/shell.h"

namespace jm {
namespace {

// A walk that took a few words of stack for each level would not fit into this.
constexpr std::size_t smallStack = 256 << 10;

TEST(Window, AnyDepthIsDrawnMovedAndDestroyedOnASmallStack) {
    rig::Shell shell(R"(
        set innermost ""
        time {pack [frame [append innermost .a]] -anchor nw} 25000
        $innermost configure -width 2 -border x
        pack .a -padx 1
        bind . m {pack .a -padx 2}
        # The event holds the innermost, and with it every window around it, until it is over.
        bind $innermost <Destroy> {destroy .a}
        bind . d {destroy $innermost}
        # Every Destroy binding ends the program anew, far deeper than the interpreter could nest.
        bind . e {
            time {frame [append deep .b]} 5000
            bind Frame <Destroy> {exit 4}
            destroy .b
        }
    )",
                     {.captureErrors = true, .stack = smallStack});
    const auto shows = [&](std::string_view picture) {
        return shell.WaitUntil([&] { return shell.Screen().Picture() == picture; });
    };
    ASSERT_TRUE(shows(" xx"));
    shell.Press("m");
    EXPECT_TRUE(shows("  xx"));
    shell.Press("d");
    EXPECT_TRUE(shows(""));
    shell.Press("e");
    EXPECT_EQ(shell.WaitForExit(), 4);
    EXPECT_TRUE(shell.TerminalRestored());
    EXPECT_EQ(shell.Errors(), "");
}

} // namespace
} // namespace jm
