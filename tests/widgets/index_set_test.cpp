// The set of positions, driven at random against one flag for each.

#include "widgets/index_set.h"

#include <random>

#include <gtest/gtest.h>

namespace jm {
namespace {

TEST(IndexSet, AgreesWithFlags) {
    std::mt19937 random(1);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution(low, high)(random);
    };
    IndexSet set;
    std::vector<bool> flags;
    for (int step = 0; step < 20'000; ++step) {
        const int size = static_cast<int>(flags.size());
        const int first = pick(0, size);
        // The range holds at most 12 positions and may be empty.
        const int end = pick(first, std::min(first + 12, size));
        if (const int action = pick(0, 3); action < 2) {
            set.Assign(first, end, action == 1);
            std::fill(flags.begin() + first, flags.begin() + end, action == 1);
        } else if (action == 2 && size < 200) {
            const int count = pick(0, 12);
            // New positions start outside the set and push later members along: with 3 and 7 set,
            // inserting 2 positions at 5 leaves 3 and 9.
            set.Inserted(first, first + count);
            flags.insert(flags.begin() + first, count, false);
        } else {
            // Members behind the erased range close up: without positions 2 and 3, member 6
            // becomes 4.
            set.Erased(first, end);
            flags.erase(flags.begin() + first, flags.begin() + end);
        }

        std::vector<int> members;
        for (int index = 0; const bool flag : flags) {
            ASSERT_EQ(set.Contains(index), flag) << "step " << step;
            if (flag) {
                members.push_back(index);
            }
            ++index;
        }
        // The members must come in ascending order.
        ASSERT_EQ(set.Members(), members) << "step " << step;
    }
}

} // namespace
} // namespace jm
