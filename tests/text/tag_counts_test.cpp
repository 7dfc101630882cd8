// The table of toggle counts, driven at random against an ordered map.
#include "text/tag.h"
#include "text/tag_counts.h"

#include <map>
#include <random>
#include <vector>

#include <gmock/gmock.h>

namespace jm {
namespace {

using Counts = std::map<const JmTextTagRec*, int>;

Counts Listed(const JmTagSummary& summary) {
    Counts listed;
    for (const auto& [tag, count] : summary) {
        EXPECT_TRUE(listed.emplace(tag, count).second) << "a tag listed twice";
    }
    return listed;
}

// Enough tags that the table grows, wraps its runs of slots around its end, and shrinks again.
TEST(TagSummary, KeepsTheCountsOfManyTagsThroughGrowthAndShrinking) {
    std::vector<JmTextTagRec> tags(300);
    std::mt19937 random(7);
    JmTagSummary summary;
    Counts expected;
    for (int step = 0; step < 20'000; ++step) {
        // Adding and removing by turns, in long spells, fills the table and empties it.
        const bool filling = step / 2'000 % 2 == 0;
        const JmTextTagRec* tag = &tags[random() % tags.size()];
        if (random() % 4 == 0) {
            EXPECT_EQ(summary.Remove(tag), std::exchange(expected[tag], 0));
        } else {
            const int delta = filling ? 1 : -std::min(expected[tag], 1);
            EXPECT_EQ(summary.Add(tag, delta), expected[tag] += delta);
        }
        if (expected[tag] == 0) {
            expected.erase(tag);
        }
        ASSERT_EQ(summary.size(), expected.size());
        EXPECT_EQ(summary.CountOf(tag), expected.contains(tag) ? expected[tag] : 0);
        if (step % 97 == 0) {
            ASSERT_EQ(Listed(summary), expected);
        }
    }
    ASSERT_EQ(Listed(summary), expected);
}

TEST(TagSummary, ComparesTheCountsNotTheirPlaces) {
    std::vector<JmTextTagRec> tags(40);
    JmTagSummary forwards;
    JmTagSummary backwards;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        forwards.Add(&tags[i], 1);
        backwards.Add(&tags[tags.size() - 1 - i], 1);
    }
    EXPECT_TRUE(forwards == backwards);
    backwards.Add(&tags.front(), 1);
    EXPECT_FALSE(forwards == backwards);
    backwards.Add(&tags.front(), -1);
    backwards.Remove(&tags.back());
    EXPECT_FALSE(forwards == backwards);
}

} // namespace
} // namespace jm
