// What scripts cannot check of a tree's nodes: that searches keep the order of a hash table.

#include "tests/rig/interp_fixture.h"
#include "widgets/tree_model.h"

#include <bit>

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
        const Node& added = tree.Insert(tree.Root(), [&](Node& node) {
            tree.AddTag(node, Jm_InternString(node.id % 4 == 0 ? "some" : "other"));
        });
        int isNew = 0;
        Tcl_CreateHashEntry(&table, std::bit_cast<void*>(std::intptr_t{added.id}), &isNew);
        EXPECT_THROW(tree.Insert(tree.Root(), [](Node&) { throw Error("refused"); }), Error);

        std::vector<Wide> keys = KeysOf(table);
        EXPECT_EQ(IdsOf(tree.Matches("all")), keys);
        std::erase_if(keys, [](Wide id) { return id % 4 != 0; });
        EXPECT_EQ(IdsOf(tree.Matches("some")), keys);
        EXPECT_EQ(tree.FirstMatch("some")->id, keys.front());
    }
    Tcl_DeleteHashTable(&table);
}

} // namespace
} // namespace jm
