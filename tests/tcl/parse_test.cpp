// Numbers from scripts.

#include "base/numbers.h"
#include "tcl/parse.h"
#include "tests/rig/interp_fixture.h"

namespace jm {
namespace {

using Parse = rig::InterpFixture;

TEST_F(Parse, IntegersAreNeverWrappedRound) {
    EXPECT_EQ(ParseInt("2147483647"), maxInt);
    EXPECT_EQ(ParseInt("-2147483648"), minInt);
    EXPECT_EQ(ParseInt(" 010 "), 8);
    // Wrapped to 32 bits these would pass for minInt, -1, 1 and 1. The last is 2^64 + 1, which
    // would already look like 1 after a conversion to 64 bits.
    for (const char* word : {"2147483648", "0xffffffff", "-4294967295", "18446744073709551617"}) {
        EXPECT_THAT([&] { ParseInt(word); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr("too large")))
            << word;
    }
}

} // namespace
} // namespace jm
