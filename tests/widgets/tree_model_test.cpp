// What scripts cannot check of a tree's nodes: that searches keep the order of a hash table, and
// that the visible order kept up to date agrees with a walk of the hierarchy.

#include "tests/rig/interp_fixture.h"
#include "widgets/tree_model.h"

#include <bit>
#include <random>
#include <set>

namespace jm {
namespace {

using Node = JmTreeNodeRec;
using TreeModelTest = rig::InterpFixture;

std::vector<Wide> IdsOf(const std::vector<Node*>& nodes) {
    std::vector<Wide> ids;
    ids.reserve(nodes.size());
    for (const Node* node : nodes) {
        ids.push_back(node->id);
    }
    return ids;
}

// Lists the keys in the order in which Tcl walks the table. With one-word keys the key is the
// pointer value itself, so it is cast straight back to a number.
std::vector<Wide> KeysOf(Tcl_HashTable& table) {
    std::vector<Wide> keys;
    Tcl_HashSearch search;
    for (auto* entry = Tcl_FirstHashEntry(&table, &search); entry;
         entry = Tcl_NextHashEntry(&search)) {
        keys.push_back(std::bit_cast<std::intptr_t>(Tcl_GetHashKey(&table, entry)));
    }
    return keys;
}

TEST_F(TreeModelTest, SearchesInTableOrderWhichFailedInsertionsLeaveAlone) {
    TreeModel tree;
    Tcl_HashTable table;
    Tcl_InitHashTable(&table, TCL_ONE_WORD_KEYS);
    for (int count = 0; count < 60; ++count) {
        // The callback already sees the node's id, and picks the tag by it: "some" for multiples
        // of 4, "other" for the rest.
        const Node& added = tree.Insert(tree.Root(), [&](Node& node) {
            tree.AddTag(node, Jm_InternString(node.id % 4 == 0 ? "some" : "other"));
        });
        int isNew = 0;
        // The table gets the same ids in the same order as the tree, since the order of a walk
        // depends on how the table was filled.
        Tcl_CreateHashEntry(&table, std::bit_cast<void*>(std::intptr_t{added.id}), &isNew);
        // The exception leaves the insertion half way. The table is not told of it, so a trace
        // left in the tree would show as a difference below.
        EXPECT_THROW(tree.Insert(tree.Root(), [](Node&) { throw Error("refused"); }), Error);

        std::vector<Wide> keys = KeysOf(table);
        EXPECT_EQ(IdsOf(tree.Matches("all")), keys);
        std::erase_if(keys, [](Wide id) { return id % 4 != 0; });
        EXPECT_EQ(IdsOf(tree.Matches("some")), keys);
        // The first node's id must be a multiple of 4, or `keys` would be empty in the first
        // round.
        EXPECT_EQ(tree.FirstMatch("some")->id, keys.front());
    }
    Tcl_DeleteHashTable(&table);
}

/// The visible order, walked afresh.
std::vector<const Node*> Walk(const Node& root) {
    std::vector<const Node*> rows;
    std::vector<const Node*> pending;
    // The children go on the stack in reverse, so that the first is popped first. With A holding B
    // and C, and D after A, the rows come out as A, B, C, D. The root itself is not a row.
    for (auto child = root.children.rbegin(); child != root.children.rend(); ++child) {
        pending.push_back(&*child);
    }
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        rows.push_back(node);
        // A node that hides its children hides everything below them too, as none of it reaches
        // the stack.
        if (node->childrenShown) {
            for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
                pending.push_back(&*child);
            }
        }
    }
    return rows;
}

TEST_F(TreeModelTest, KeepsRowsTagSearchesAndSelectionThroughRandomChanges) {
    TreeModel tree;
    Tcl_HashTable table;
    Tcl_InitHashTable(&table, TCL_ONE_WORD_KEYS);
    // The ids of the nodes alive, in step with the keys of `table`. `selected` is a subset of
    // them.
    std::vector<Wide> ids;
    std::set<Wide> selected;
    std::mt19937 random(7);
    // Needs at least one id, so callers first make sure that `ids` is not empty.
    const auto pick = [&] { return ids[random() % ids.size()]; };
    const InternedString hide = Jm_InternString(TreeModel::hideChildrenTag);
    const InternedString tags[] = {Jm_InternString("a"), Jm_InternString("b")};
    for (int step = 0; step < 3000; ++step) {
        const unsigned choice = random() % 10;
        // Half of the steps insert a node, and so does any step that finds the tree empty.
        if (choice < 5 || ids.empty()) {
            Node* parent = ids.empty() || choice == 0 ? &tree.Root() : tree.WithId(pick());
            // Each node starts with exactly one of the two tags, in first place. The searches at
            // the end of the loop rely on that.
            const Node& added =
                tree.Insert(*parent, [&](Node& node) { tree.AddTag(node, tags[random() % 2]); });
            ids.push_back(added.id);
            int isNew = 0;
            Tcl_CreateHashEntry(&table, std::bit_cast<void*>(std::intptr_t{added.id}), &isNew);
        } else if (choice < 8) {
            Node& node = *tree.WithId(pick());
            // Turns the hiding of children on or off, whichever changes the node.
            if (node.childrenShown) {
                tree.AddTag(node, hide);
            } else {
                tree.RemoveTag(node, hide);
            }
        } else if (choice == 8) {
            if (random() % 8 == 0) {
                tree.DeleteMatches("b"); // enough nodes to be laid out afresh
            } else {
                tree.DeleteMatches(std::to_string(pick()));
            }
            // One deletion can take many nodes, so each known id is looked up again, and those the
            // tree no longer finds leave the table and the selection as well.
            std::erase_if(ids, [&](Wide id) {
                if (tree.WithId(id)) {
                    return false;
                }
                Tcl_DeleteHashEntry(
                    Tcl_FindHashEntry(&table, std::bit_cast<void*>(std::intptr_t{id})));
                selected.erase(id);
                return true;
            });
        } else if (tree.RowCount() > 0) {
            tree.SetTopIndex(static_cast<int>(random() % static_cast<unsigned>(tree.RowCount())));
        }
        if (!ids.empty() && random() % 3 == 0) {
            const bool on = random() % 2 == 0;
            const Wide id = pick();
            // One selection in twenty covers the whole tree.
            const bool all = random() % 20 == 0;
            tree.Select(all ? "all" : std::to_string(id), on);
            if (all) {
                selected.clear();
                if (on) {
                    selected.insert(ids.begin(), ids.end());
                }
            } else if (on) {
                selected.insert(id);
            } else {
                selected.erase(id);
            }
        }

        const auto rows = Walk(tree.Root());
        ASSERT_EQ(tree.RowCount(), static_cast<int>(rows.size())) << "step " << step;
        // The first rows are all checked and later ones ever more sparsely: 0 to 8, then 10, 12,
        // 14, 16, 19 and so on. This keeps each step cheap with many rows.
        for (int row = 0; row < tree.RowCount(); row += 1 + row / 8) {
            ASSERT_EQ(&tree.RowAt(row), rows[static_cast<std::size_t>(row)]) << "step " << step;
            ASSERT_EQ(tree.RowOf(*rows[static_cast<std::size_t>(row)]), row);
        }
        // However the rows have changed, the top row must still exist, or be 0 when there are
        // none.
        ASSERT_LE(tree.TopIndex(), std::max(0, tree.RowCount() - 1));
        // These checks go through every node, so they are made only at each fiftieth step.
        if (step % 50 == 0) {
            for (const Wide id : ids) {
                const Node& node = *tree.WithId(id);
                // A node has a row only while it is visible. Below a node that hides its children
                // it has none.
                ASSERT_EQ(tree.RowOf(node).has_value(),
                          std::ranges::find(rows, &node) != rows.end());
                ASSERT_EQ(tree.IsSelected(node), selected.contains(id));
            }
            std::vector<Wide> keys = KeysOf(table);
            std::erase_if(keys,
                          [&](Wide id) { return tree.WithId(id)->tags.All().front() != tags[0]; });
            ASSERT_EQ(IdsOf(tree.Matches("a")), keys);
            // Without a match there is no node whose id could be read.
            if (!keys.empty()) {
                ASSERT_EQ(tree.FirstMatch("a")->id, keys.front());
            }
        }
    }
    Tcl_DeleteHashTable(&table);
}

/// How a tag leaves a node: each of it, from the end, gives its slot to the last tag.
void RemoveByScan(std::vector<InternedString>& tags, InternedString tag) {
    // Going from the end, the tag moved into a slot has already been looked at, so it needs no
    // second look. Removing a from [a, b, a, c] gives [a, b, c] and then [c, b], so the order of
    // the rest is not kept.
    for (std::size_t slot = tags.size(); slot-- > 0;) {
        if (tags[slot] == tag) {
            tags[slot] = tags.back();
            tags.pop_back();
        }
    }
}

TEST(NodeTagsTest, KeepsTheOrderOfAScanThroughLongListsWithDuplicates) {
    std::mt19937 random(11);
    std::vector<InternedString> names;
    // With 40 names and far longer lists, tags often occur more than once.
    for (int name = 0; name < 40; ++name) {
        names.push_back(Jm_InternString("t" + std::to_string(name)));
    }
    const auto pick = [&] { return names[random() % names.size()]; };
    NodeTags tags;
    std::vector<InternedString> expected;
    for (int step = 0; step < 4000; ++step) {
        // One step in a hundred assigns a new list of up to 29 tags, 54 append one and 45 remove
        // one.
        const unsigned choice = random() % 100;
        if (choice == 0) {
            std::vector<InternedString> list(random() % 30);
            std::ranges::generate(list, pick);
            tags.Assign(list);
            expected = list;
        } else if (choice < 55) {
            const InternedString tag = pick();
            tags.Append(tag);
            expected.push_back(tag);
        } else {
            const InternedString tag = pick();
            // The tag may be absent, which must change nothing, or occur several times, in which
            // case each of them goes.
            tags.Remove(tag);
            RemoveByScan(expected, tag);
        }
        ASSERT_TRUE(std::ranges::equal(tags.All(), expected)) << "step " << step;
    }
}

} // namespace
} // namespace jm
