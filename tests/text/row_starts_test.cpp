// How often the kept rows of a line are checked against a fresh layout.
#include "text/row_starts.h"

#include <gmock/gmock.h>

namespace jm {
namespace {

TEST(SpreadCheck, ChecksShortLinesAlwaysAndLongOnesAtAShareOfTheirCost) {
    constexpr std::size_t share = SpreadCheck::rowsPerCall;
    const struct {
        std::size_t rows;
        int checksIn64Calls;
    } cases[] = {
        {1, 64}, {share, 64}, {share + 1, 32}, {10 * share, 6}, {1000 * share, 0},
    };
    for (const auto& [rows, checks] : cases) {
        SCOPED_TRACE(rows);
        SpreadCheck spread;
        int due = 0;
        for (int call = 0; call < 64; ++call) {
            due += spread.Due(rows) ? 1 : 0;
        }
        EXPECT_EQ(due, checks);
    }
}

} // namespace
} // namespace jm
