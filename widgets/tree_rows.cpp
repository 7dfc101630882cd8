/*
 * Keeps links in a binary tree whose left-to-right order is the sequence and whose parents outrank
 * their children by a priority hashed from the address. Each link caches the shown count and the
 * least level of its part, which the queries use to skip whole parts. Changes therefore repair
 * those two values from the bottom up, and rotations leave the order as it was. A link must stay
 * at its address while it is in the tree, since moving would change its priority.
 */
#include "widgets/tree_rows.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

namespace jm {
namespace {

std::uint64_t Priority(const RowLink& link) {
    // A mix of the address, whose low bits say little.
    std::uint64_t bits = std::bit_cast<std::uintptr_t>(&link);
    // Each step can be undone, the multiplier being odd, so two addresses never get equal
    // priorities.
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdU;
    bits ^= bits >> 33;
    return bits;
}

} // namespace

void TreeRows::Refresh(RowLink& link) {
    // Reads only the direct children, so they must be up to date first.
    link.shownBelow_ = (link.shown_ ? 1 : 0);
    link.shallowest_ = link.level;
    for (const RowLink* child : {link.left_, link.right_}) {
        if (child) {
            link.shownBelow_ += child->shownBelow_;
            link.shallowest_ = std::min(link.shallowest_, child->shallowest_);
        }
    }
}

void TreeRows::RefreshUpFrom(RowLink* link) {
    for (; link; link = link->up_) {
        Refresh(*link);
    }
}

void TreeRows::Replace(RowLink& old, RowLink* replacement) {
    RowLink* const up = old.up_;
    if (replacement) {
        replacement->up_ = up;
    }
    if (!up) {
        root_ = replacement;
    } else if (up->left_ == &old) {
        up->left_ = replacement;
    } else {
        up->right_ = replacement;
    }
}

void TreeRows::RaiseOverParent(RowLink& link) {
    RowLink& parent = *link.up_;
    // Must come before the parent's own up_ changes, because Replace finds the grandparent through
    // it.
    Replace(parent, &link);
    if (parent.left_ == &link) {
        parent.left_ = link.right_;
        if (link.right_) {
            link.right_->up_ = &parent;
        }
        link.right_ = &parent;
    } else {
        parent.right_ = link.left_;
        if (link.left_) {
            link.left_->up_ = &parent;
        }
        link.left_ = &parent;
    }
    parent.up_ = &link;
    // The parent is now the lower of the two, so it goes first. Links above need nothing, as their
    // parts hold the same links.
    Refresh(parent);
    Refresh(link);
}

void TreeRows::Assign(std::span<RowLink* const> order,
                      const std::function<bool(const RowLink&)>& shown) {
    root_ = nullptr;
    // The right edge of the tree so far, whose parts are finished as they leave it.
    std::vector<RowLink*> edge;
    for (RowLink* const link : order) {
        link->linked_ = true;
        // Earlier links already have their shown_ set, so the callback may ask about them, but the
        // counts aren't ready yet.
        link->shown_ = shown(*link);
        link->left_ = link->right_ = nullptr;
        RowLink* below = nullptr;
        // With priorities 5, 3, 4, the third link pops 3, takes it as left child and becomes the
        // right child of 5.
        while (!edge.empty() && Priority(*edge.back()) < Priority(*link)) {
            below = edge.back();
            edge.pop_back();
            Refresh(*below);
        }
        link->left_ = below;
        if (below) {
            below->up_ = link;
        }
        link->up_ = edge.empty() ? nullptr : edge.back();
        (edge.empty() ? root_ : edge.back()->right_) = link;
        edge.push_back(link);
    }
    // Goes from the deepest up, so each right child is finished before its parent.
    for (; !edge.empty(); edge.pop_back()) {
        Refresh(*edge.back());
    }
}

void TreeRows::InsertBefore(RowLink& link, RowLink* next, bool shown) {
    link.left_ = link.right_ = link.up_ = nullptr;
    link.shown_ = shown;
    link.linked_ = true;
    Refresh(link);
    if (!root_) {
        root_ = &link;
        return;
    }
    RowLink* above = next ? next : root_;
    bool onLeft = next != nullptr;
    // The free place just before next is the right end of its left part, or its left side if that
    // part is empty.
    if (onLeft && above->left_) {
        above = above->left_;
        onLeft = false;
    }
    if (!onLeft) {
        while (above->right_) {
            above = above->right_;
        }
    }
    (onLeft ? above->left_ : above->right_) = &link;
    link.up_ = above;
    // Counts must be right up to the root before rotating, since a rotation refreshes only two
    // links.
    RefreshUpFrom(above);
    while (link.up_ && Priority(*link.up_) < Priority(link)) {
        RaiseOverParent(link);
    }
}

void TreeRows::Erase(RowLink& link) {
    while (link.left_ && link.right_) {
        // The child with the higher priority rises, which keeps parents above their children in
        // rank.
        const bool leftRises = Priority(*link.left_) > Priority(*link.right_);
        RaiseOverParent(leftRises ? *link.left_ : *link.right_);
    }
    RowLink* const up = link.up_;
    Replace(link, link.left_ ? link.left_ : link.right_);
    RefreshUpFrom(up);
    link.left_ = link.right_ = link.up_ = nullptr;
    link.linked_ = false;
}

void TreeRows::SetShown(RowLink& link, bool shown) {
    if (link.shown_ != shown) {
        link.shown_ = shown;
        // Levels don't change, so only the counts on the way to the root do.
        for (RowLink* part = &link; part; part = part->up_) {
            part->shownBelow_ += shown ? 1 : -1;
        }
    }
}

std::size_t TreeRows::CountBefore(const RowLink& link) const {
    std::size_t count = ShownIn(link.left_);
    for (const RowLink* part = &link; part->up_; part = part->up_) {
        // Coming up from the right, the parent and its left part lie before the link; from the
        // left, they lie after it.
        if (part->up_->right_ == part) {
            count += ShownIn(part->up_->left_) + (part->up_->shown_ ? 1 : 0);
        }
    }
    return count;
}

RowLink* TreeRows::ShownAt(std::size_t index) const {
    for (RowLink* part = root_; part;) {
        const std::size_t before = ShownIn(part->left_);
        if (index < before) {
            part = part->left_;
        } else if (part->shown_ && index == before) {
            return part;
        } else {
            // With 2 shown on the left and this one shown, index 5 becomes index 2 on the right.
            // An index past the end runs out to null.
            index -= before + (part->shown_ ? 1 : 0);
            part = part->right_;
        }
    }
    return nullptr;
}

RowLink* TreeRows::NextNoDeeper(const RowLink& link, int level) const {
    const auto holds = [level](const RowLink* part) { return part && part->shallowest_ <= level; };
    const RowLink* part = &link;
    RowLink* found = nullptr;
    if (holds(link.right_)) {
        found = link.right_;
    } else {
        for (; part->up_; part = part->up_) {
            RowLink* const up = part->up_;
            if (up->left_ == part) {
                // Arriving from the left, the parent is the next link in order, so it is tested
                // before its right part.
                if (up->level <= level) {
                    return up;
                }
                if (holds(up->right_)) {
                    found = up->right_;
                    break;
                }
            }
        }
    }
    while (found) {
        if (holds(found->left_)) {
            found = found->left_;
        } else if (found->level <= level) {
            return found;
        } else {
            // The part holds a match that is neither on the left nor here, so the right child
            // can't be null.
            found = found->right_;
        }
    }
    return nullptr;
}
} // namespace jm
