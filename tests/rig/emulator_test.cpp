// The other tests see the screen only through the emulator, so its pictures must be true.

#include "tests/rig/emulator.h"

#include <gmock/gmock.h>

namespace jm::rig {
namespace {

TEST(Emulator, DescribesCellsHoweverTheBytesAreSplit) {
    const std::string_view bytes = "a\033[0;2;4m日e\u0301\033[m \033[32;44m😀 \033[m\r\nx\033[2b";
    for (std::size_t split = 0; split < bytes.size(); ++split) {
        Emulator screen({10, 3});
        screen.Feed(bytes.substr(0, split));
        screen.Feed(bytes.substr(split));
        EXPECT_EQ(screen.StyledPicture(), "a[dim underline|日e\u0301] [green/blue|😀 ]\nxxx");
        EXPECT_EQ(screen.Picture({{1, 0}, {2, 2}}), "日\nxx");
    }
}

} // namespace
} // namespace jm::rig
