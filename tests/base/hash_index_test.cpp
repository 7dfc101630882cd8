// Finding positions by hash after entries come, go and move, where hashes collide and their runs
// of slots wrap past the end.

#include "base/hash_index.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace jm {
namespace {

using Position = HashIndex::Position;

// Homes in the last few slots, whatever the size, so that each run wraps round to the first.
std::size_t HashOf(Position key) {
    return SIZE_MAX - key % 5;
}

std::optional<Position> Lookup(const HashIndex& index, const std::map<Position, Position>& keys,
                               Position key) {
    return index.Find(HashOf(key), [&](Position position) {
        const auto found =
            std::ranges::find(keys, position, &std::pair<const Position, Position>::second);
        return found != keys.end() && found->first == key;
    });
}

TEST(HashIndexTest, FindsWhatStaysAfterEraseAndRenumber) {
    HashIndex index;
    std::map<Position, Position> keys; // to positions
    for (Position key = 0; key < 60; ++key) {
        index.Insert(HashOf(key), key);
        keys[key] = key;
    }
    // From the middle of runs, their ends and their starts, each time moving the last position
    // into the hole as a dense table does.
    Position last = 59;
    for (const Position key : {7U, 0U, 59U, 31U, 32U, 33U, 12U, 45U, 1U, 58U, 20U, 25U}) {
        const Position position = keys.at(key);
        index.Erase(HashOf(key), position);
        keys.erase(key);
        const auto moved =
            std::ranges::find(keys, last, &std::pair<const Position, Position>::second);
        if (moved != keys.end()) {
            index.Renumber(HashOf(moved->first), last, position);
            moved->second = position;
        }
        --last;
    }
    for (Position key = 0; key < 60; ++key) {
        const auto found = Lookup(index, keys, key);
        if (keys.contains(key)) {
            EXPECT_EQ(found, keys.at(key)) << key;
        } else {
            EXPECT_EQ(found, std::nullopt) << key;
        }
    }
}

// Entries that never move are their own positions, and a null pointer is no entry.
TEST(HashIndexTest, HoldsPointersToEntries) {
    std::vector<std::string> names{"sel", "a", "b", "c", "d"};
    BasicHashIndex<const std::string*> index;
    const auto find = [&index](std::string_view name) {
        return index.Find(std::hash<std::string_view>{}(name),
                          [name](const std::string* entry) { return *entry == name; });
    };
    for (const std::string& name : names) {
        index.Insert(std::hash<std::string_view>{}(name), &name);
    }
    index.Erase(std::hash<std::string_view>{}(names[2]), &names[2]);
    EXPECT_EQ(find("a"), &names[1]);
    EXPECT_EQ(find("b"), std::nullopt);
    EXPECT_EQ(find("d"), &names[4]);
    EXPECT_EQ(find("sel"), &names[0]);
}

} // namespace
} // namespace jm
