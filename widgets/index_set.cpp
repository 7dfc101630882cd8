/*
 * Stores a set of integers as the sorted edges at which membership flips, so 3 to 5 is kept as 3
 * and 6, and an index belongs when an odd number of edges lies at or before it. The edges form a
 * treap whose nodes sit in one vector and link by position. Changes split the tree, alter or
 * replace a part and join it again. Shifts wait in the nodes: changing operations pass them down,
 * while the const ones add them up on their way.
 */
#include "widgets/index_set.h"

#include <optional>
#include <utility>

namespace jm {

bool IndexSet::Contains(int index) const {
    return CountUpTo(index) % 2 != 0;
}

std::vector<int> IndexSet::Members() const {
    std::vector<int> members;
    std::vector<std::pair<Link, int>> path; // a node not yet visited, with what its edge is owed
    std::optional<int> runStart;
    Link node = root_;
    int owed = 0;
    while (node != none || !path.empty()) {
        for (; node != none; node = nodes_[node].left) {
            // The node's own shift is added only after this, since it is owed to the subtrees and
            // not to the node's edge.
            path.emplace_back(node, owed);
            owed += nodes_[node].shift;
        }
        const auto [next, nextOwed] = path.back();
        path.pop_back();
        const int edge = nodes_[next].edge + nextOwed;
        if (runStart) {
            for (int index = *runStart; index < edge; ++index) {
                members.push_back(index);
            }
            runStart.reset();
        } else {
            runStart = edge;
        }
        node = nodes_[next].right;
        owed = nextOwed + nodes_[next].shift;
    }
    return members;
}

void IndexSet::Assign(int first, int end, bool member) {
    if (first >= end) {
        return;
    }
    // Both questions must come before the tree is cut. All edges from `first` to `end` inclusive
    // are dropped, and one is put back only where membership differs across it. Adding 5 to 8 to
    // the edges 3 and 6 drops the 6 and makes a 9, which leaves 3 and 9.
    const bool edgeAtFirst = Contains(first - 1) != member;
    const bool edgeAtEnd = Contains(end) != member;
    const auto [low, rest] = Split(root_, first - 1);
    auto [middle, high] = Split(rest, end);
    Free(middle);
    if (edgeAtEnd) {
        // Join needs ascending parts, so the edge at `end` goes on before the one at `first`.
        high = Join(Make(end), high);
    }
    if (edgeAtFirst) {
        high = Join(Make(first), high);
    }
    root_ = Join(low, high);
    if (root_ == none) {
        nodes_.clear();
        unused_.clear();
    }
}

void IndexSet::Inserted(int first, int end) {
    // An edge exactly at `first` stays, so for now the gap reads like the old element there, and
    // Assign sees the right membership at `end`. Two places inserted at 5 turn the edges 5 and 7
    // into 5 and 9, and then into 7 and 9.
    ShiftAfter(first, end - first);
    Assign(first, end, false);
}

void IndexSet::Erased(int first, int end) {
    if (first >= end) {
        return;
    }
    // Made like what follows it, the range has no edge left that could collide with another.
    Assign(first, end, Contains(end));
    // The edges after `first` now lie beyond `end` too, so they land above `first` and stay
    // strictly ascending.
    ShiftAfter(first, first - end);
}

int IndexSet::CountUpTo(int index) const {
    int count = 0;
    int owed = 0;
    for (Link node = root_; node != none;) {
        const Node& here = nodes_[node];
        const int edge = here.edge + owed;
        owed += here.shift;
        if (edge <= index) {
            // The whole left subtree lies before this edge, so its stored count is taken without a
            // visit.
            count += (here.left == none ? 0 : nodes_[here.left].count) + 1;
            node = here.right;
        } else {
            node = here.left;
        }
    }
    return count;
}

void IndexSet::ShiftAfter(int index, int distance) {
    const auto [low, high] = Split(root_, index);
    // Only the root of the upper part is touched, however many edges follow.
    Move(high, distance);
    root_ = Join(low, high);
}

IndexSet::Link IndexSet::Make(int edge) {
    // A xorshift: the shape of the tree must not follow the order in which edges come.
    seed_ ^= seed_ << 13U;
    seed_ ^= seed_ >> 17U;
    seed_ ^= seed_ << 5U;
    const Node node{edge, 0, 1, seed_, none, none};
    if (unused_.empty()) {
        // This may move all nodes, so no reference to one may be held across a call of Make.
        nodes_.push_back(node);
        return static_cast<Link>(nodes_.size() - 1);
    }
    const Link link = unused_.back();
    unused_.pop_back();
    nodes_[link] = node;
    return link;
}

void IndexSet::Free(Link subtree) {
    std::vector<Link> pending;
    for (Link node = subtree; node != none;) {
        unused_.push_back(node);
        if (nodes_[node].right != none) {
            pending.push_back(nodes_[node].right);
        }
        node = nodes_[node].left;
        if (node == none && !pending.empty()) {
            node = pending.back();
            pending.pop_back();
        }
    }
}

void IndexSet::Move(Link node, int distance) {
    if (node != none) {
        nodes_[node].edge += distance;
        nodes_[node].shift += distance;
    }
}

void IndexSet::PassDown(Link node) {
    Node& here = nodes_[node];
    if (here.shift != 0) {
        Move(here.left, here.shift);
        Move(here.right, here.shift);
        here.shift = 0;
    }
}

void IndexSet::Recount(Link node) {
    Node& here = nodes_[node];
    here.count = 1 + (here.left == none ? 0 : nodes_[here.left].count) +
                 (here.right == none ? 0 : nodes_[here.right].count);
}

// Both recurse as deep as the tree, which its random priorities keep logarithmic.

IndexSet::Halves IndexSet::Split(Link tree, int edge) {
    if (tree == none) {
        return {none, none};
    }
    // Pending shifts go down before the children change. Otherwise a subtree hung here later would
    // get a shift it was never owed, and one cut off would miss its share.
    PassDown(tree);
    if (nodes_[tree].edge <= edge) {
        const Halves halves = Split(nodes_[tree].right, edge);
        nodes_[tree].right = halves.low;
        Recount(tree);
        return {tree, halves.high};
    }
    const Halves halves = Split(nodes_[tree].left, edge);
    nodes_[tree].left = halves.high;
    Recount(tree);
    return {halves.low, tree};
}

// Every edge of `low` must come before those of `high`, as only priorities are compared here.
IndexSet::Link IndexSet::Join(Link low, Link high) {
    if (low == none || high == none) {
        return low == none ? high : low;
    }
    if (nodes_[low].priority > nodes_[high].priority) {
        PassDown(low);
        nodes_[low].right = Join(nodes_[low].right, high);
        Recount(low);
        return low;
    }
    PassDown(high);
    nodes_[high].left = Join(low, nodes_[high].left);
    Recount(high);
    return high;
}

} // namespace jm
