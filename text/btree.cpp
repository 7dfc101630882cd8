/*
 * Keeps the lines of a text in the leaves of a balanced tree whose nodes hold line counts and
 * toggle counts. Searches go down by subtracting the counts of the children they pass; numbering
 * and stepping go up through the parent pointers. Edits change the children of one leaf, then the
 * counts from that leaf to the root, and only then restore the balance on the same path. Splitting
 * and merging rely on that order, because they recount the nodes they reshape and leave the totals
 * of the parent alone.
 */
#include "text/btree.h"

#include "tcl/error.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace jm {
namespace {

constexpr std::size_t minChildren = JmBTreeNode::minChildren;
constexpr std::size_t maxChildren = JmBTreeNode::maxChildren;

template <class Child>
using Children = std::vector<std::unique_ptr<Child>>;

// Searches by address, one child after another, which stays cheap because a balanced node has at
// most 12 children. A failure means that a parent pointer and the parent's list disagree.
template <class Child>
auto FindChild(Children<Child>& children, const Child& child) {
    const auto place = std::ranges::find(children, &child, &std::unique_ptr<Child>::get);
    if (place == children.end()) {
        Panic("FindChild couldn't find child in parent");
    }
    return place;
}

auto PlaceOf(const JmTextLineRec& line) {
    return FindChild(line.parent->lines, line);
}

auto PlaceOf(const JmBTreeNode& node) {
    return FindChild(node.parent->nodes, node);
}

/// Moves the children of `from` after its first `keep` to the end of `to`.
void MoveChildren(JmBTreeNode& from, std::size_t keep, JmBTreeNode& to) {
    const auto move = [keep](auto& source, auto& target) {
        std::move(source.begin() + static_cast<std::ptrdiff_t>(keep), source.end(),
                  std::back_inserter(target));
        // The pointers moved from are null by now, and this drops them. Parents and counts of both
        // nodes are stale until RecountNode runs.
        source.resize(keep);
    };
    if (from.level == 0) {
        move(from.lines, to.lines);
    } else {
        move(from.nodes, to.nodes);
    }
}

/// Adopts the children that a node has now, and sums them up.
void RecountNode(JmBTreeNode& node) {
    // Reads the direct children only, so their own counts must be right first. Nothing above the
    // node is changed.
    node.summaries.clear();
    node.numLines = static_cast<int>(node.lines.size());
    for (const auto& line : node.lines) {
        line->parent = &node;
        for (const auto& [tag, count] : line->toggles) {
            node.summaries.Add(tag, count);
        }
    }
    for (const auto& child : node.nodes) {
        child->parent = &node;
        node.numLines += child->numLines;
        for (const auto& [tag, count] : child->summaries) {
            node.summaries.Add(tag, count);
        }
    }
    node.flipped.clear();
    for (const auto& [tag, count] : node.summaries) {
        // Children with 2 and 1 toggles of a tag give 3, which is odd, so passing the whole node
        // flips the tag.
        if (count % 2 != 0) {
            node.flipped.insert(tag);
        }
    }
}

void AddLevel(JmBTree& tree) {
    auto root = std::make_unique<JmBTreeNode>();
    root->level = tree.root->level + 1;
    root->nodes.push_back(std::move(tree.root));
    // Sets the old root's parent, which SplitNode needs in order to place the siblings. Until that
    // split the new root has a single child.
    RecountNode(*root);
    tree.root = std::move(root);
}

/// Splits a node of any size. Working from the back moves each child only once.
void SplitNode(JmBTreeNode& node) {
    Children<JmBTreeNode> siblings;
    // Each part but the last gets 6 children, and the last gets 7 to 12. With 13 children this is
    // 6 / 6 = 1, giving parts of 6 and 7; with 19 it is 12 / 6 = 2, giving 6, 6 and 7.
    const std::size_t lastStart = (node.NumChildren() - minChildren - 1) / minChildren;
    for (std::size_t start = lastStart; start > 0; --start) {
        auto& sibling = *siblings.emplace_back(std::make_unique<JmBTreeNode>());
        sibling.parent = node.parent;
        sibling.level = node.level;
        MoveChildren(node, start * minChildren, sibling);
        RecountNode(sibling);
    }
    RecountNode(node);
    // The siblings were made from last to first, so they go in reversed. The parent's totals stay
    // as they are, since the same lines are still below it.
    node.parent->nodes.insert(PlaceOf(node) + 1, std::make_move_iterator(siblings.rbegin()),
                              std::make_move_iterator(siblings.rend()));
}

/// Merges a node with a neighbour, or shares their children out if they are too many for one.
void RefillNode(JmBTreeNode& node) {
    auto& siblings = node.parent->nodes;
    // The pair is the node and its right neighbour, or the last two children if the node is the
    // last. The parent must have at least two.
    const auto place = std::min(PlaceOf(node), siblings.end() - 2);
    JmBTreeNode& first = *place[0];
    JmBTreeNode& second = *place[1];
    MoveChildren(second, 0, first);
    // A node left with 5 children merges with a neighbour of 6 or 7. With one of 8 the sum is 13,
    // and they are shared out as 6 and 7.
    if (first.NumChildren() <= maxChildren) {
        siblings.erase(place + 1);
    } else {
        MoveChildren(first, first.NumChildren() / 2, second);
        RecountNode(second);
    }
    RecountNode(first);
}

/// Restores the balance after a node has gained any number of children, or lost one.
void BalanceNode(JmBTree& tree, JmBTreeNode* node) {
    while (node) {
        const bool tooMany = node->NumChildren() > maxChildren;
        if (tooMany && !node->parent) {
            AddLevel(tree);
        }
        // Read after AddLevel, which may just have created it, and before RefillNode, which may
        // free the node.
        JmBTreeNode* parent = node->parent;
        if (tooMany) {
            SplitNode(*node);
        } else if (parent && node->NumChildren() < minChildren) {
            RefillNode(*node);
        }
        node = parent;
    }
    // Merging the root's last two children leaves it with one, which then becomes the root, so the
    // tree loses a level.
    if (tree.root->nodes.size() == 1) {
        tree.root = std::exchange(tree.root->nodes.front(), nullptr);
        tree.root->parent = nullptr;
    }
}

void ChangeNodeLineCount(JmBTreeNode& node, int delta) {
    for (JmBTreeNode* above = &node; above; above = above->parent) {
        above->numLines += delta;
    }
}

/// The first line after `line` that lies in no subtree that `wanted` turns down.
JmTextLineRec* NextLineWhere(const JmTextLineRec& line, auto wanted) {
    // A line in the same leaf is returned without asking `wanted`, which judges nodes, not lines.
    if (const auto next = PlaceOf(line) + 1; next != line.parent->lines.end()) {
        return next->get();
    }
    // Climbs until some later sibling on the way is wanted. The root has no siblings, so reaching
    // it means that nothing follows.
    for (const JmBTreeNode* node = line.parent; node->parent; node = node->parent) {
        auto found = std::find_if(PlaceOf(*node) + 1, node->parent->nodes.end(), wanted);
        if (found == node->parent->nodes.end()) {
            continue;
        }
        // Goes down through the first wanted child at each level. A node that counts a tag which
        // none of its children counts would end in the panic.
        while ((*found)->level > 0) {
            auto& children = (*found)->nodes;
            found = std::ranges::find_if(children, wanted);
            if (found == children.end()) {
                Panic("JmBTreeNextTag found incorrect tag summary info.");
            }
        }
        return (*found)->lines.front().get();
    }
    return nullptr;
}

} // namespace

void FlipTag(TagSet& tags, const JmTextTagRec* tag) {
    if (tags.erase(tag) == 0) {
        tags.insert(tag);
    }
}

JmBTree::JmBTree() : root(std::make_unique<JmBTreeNode>()) {
    for (int i = 0; i < 2; ++i) {
        root->lines.push_back(
            std::make_unique<JmTextLineRec>(JmTextLineRec{.segments = {{"\n"}}, .size = 1}));
    }
    // Makes the root the parent of both lines and sets its line count to 2.
    RecountNode(*root);
}

JmTextLineRec* JmBTreeFindLine(const JmBTree& tree, int number) {
    const JmBTreeNode* node = tree.root.get();
    if (number < 0 || number >= node->numLines) {
        return nullptr;
    }
    while (node->level > 0) {
        auto child = node->nodes.begin();
        while (number >= (*child)->numLines) {
            number -= (*child)->numLines;
            if (++child == node->nodes.end()) {
                Panic("JmBTreeFindLine ran out of nodes");
            }
        }
        node = child->get();
    }
    if (std::cmp_greater_equal(number, node->lines.size())) {
        Panic("JmBTreeFindLine ran out of lines");
    }
    return node->lines[static_cast<std::size_t>(number)].get();
}

int JmBTreeLineIndex(const JmTextLineRec& line) {
    auto number = static_cast<int>(PlaceOf(line) - line.parent->lines.begin());
    // Adds the lines of all siblings to the left at each level, the reverse of JmBTreeFindLine:
    // place 2 behind children of 7 and 8 lines gives 17.
    for (const JmBTreeNode* node = line.parent; node->parent; node = node->parent) {
        std::for_each(node->parent->nodes.begin(), PlaceOf(*node),
                      [&number](const auto& sibling) { number += sibling->numLines; });
    }
    return number;
}

JmTextLineRec* JmBTreeLineAfter(const JmTextLineRec& line) {
    return NextLineWhere(line, [](const auto&) { return true; });
}

JmTextLineRec* NextLineWithToggles(const JmTextLineRec& line, const JmTextTagRec& tag) {
    // Whole leaves are skipped by their summaries, but lines within a leaf are not tested, so the
    // caller must still look for the toggle itself.
    return NextLineWhere(line, [&tag](const auto& node) { return node->summaries.contains(&tag); });
}

void LinkLines(JmBTree& tree, JmTextLineRec& previous, Children<JmTextLineRec> lines) {
    JmBTreeNode& node = *previous.parent;
    node.lines.insert(PlaceOf(previous) + 1, std::make_move_iterator(lines.begin()),
                      std::make_move_iterator(lines.end()));
    // Moving the elements out left null pointers behind, so the vector still has its size. The
    // counts must be right before BalanceNode, since a new root sums them up.
    ChangeNodeLineCount(node, static_cast<int>(lines.size()));
    BalanceNode(tree, &node);
}

void UnlinkLine(JmBTree& tree, JmTextLineRec& line) {
    if (tree.known.line == &line) { // another line may take its place in memory
        tree.known.line = nullptr;
    }
    // Fetched first, because erasing the line destroys it together with its parent pointer.
    JmBTreeNode& node = *line.parent;
    node.lines.erase(PlaceOf(line));
    ChangeNodeLineCount(node, -1);
    BalanceNode(tree, &node);
}

namespace {

void ChangeNodeToggleCount(JmBTreeNode& node, const JmTextTagRec* tag, int delta) {
    for (JmBTreeNode* above = &node; above; above = above->parent) {
        if (above->summaries.Add(tag, delta) < 0) {
            Panic("ChangeNodeToggleCount: negative toggle count");
        }
        // One toggle more or less turns an even count odd and an odd one even, so this holds for a
        // `delta` of 1 or -1 only.
        FlipTag(above->flipped, tag);
    }
}

/// Forgets the tag in a node and below it, where it looks only until it has found as many toggles
/// as the node counts. Gives their number.
int ForgetTagBelow(JmBTreeNode& node, const JmTextTagRec* tag,
                   const std::function<void(JmTextLineRec&)>& take) {
    const int count = node.summaries.CountOf(tag);
    if (count == 0) {
        return 0;
    }
    int left = count;
    for (auto line = node.lines.begin(); left > 0 && line != node.lines.end(); ++line) {
        if (const int toggles = (*line)->toggles.CountOf(tag); toggles > 0) {
            left -= toggles;
            // Runs while the line still counts the tag, because JmBTreeRemoveTag reads that count
            // to know how many toggles to take out.
            take(**line);
            (*line)->toggles.Remove(tag);
        }
    }
    for (auto child = node.nodes.begin(); left > 0 && child != node.nodes.end(); ++child) {
        left -= ForgetTagBelow(**child, tag, take);
    }
    // Nodes above are not told; each drops the tag itself once its children are done, which works
    // because ForgetTag starts at the root.
    node.summaries.Remove(tag);
    node.flipped.erase(tag);
    return count;
}

} // namespace

void ForgetTag(JmBTree& tree, const JmTextTagRec& tag,
               const std::function<void(JmTextLineRec&)>& take) {
    ForgetTagBelow(*tree.root, &tag, take);
}

void CountToggle(JmTextLineRec& line, const JmTextTagRec* tag, int delta) {
    line.toggles.Add(tag, delta);
    ChangeNodeToggleCount(*line.parent, tag, delta);
}

} // namespace jm
