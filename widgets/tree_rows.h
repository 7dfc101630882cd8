// The preorder of a tree's nodes, kept as a balanced sequence that counts the nodes shown, so
// that a row's node, a node's row and a subtree's end are found in logarithmic time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace jm {

/// A node's place in the sequence. Only its level is for others to read.
struct RowLink {
    explicit RowLink(int depth) : level(depth) {}

    const int level;

private:
    friend class TreeRows;

    std::uint32_t shownBelow_ = 0; ///< shown links of this part of the sequence, itself included
    int shallowest_ = 0;           ///< the least level in this part
    bool shown_ = false;
    bool linked_ = false;
    RowLink* up_ = nullptr;
    RowLink* left_ = nullptr;
    RowLink* right_ = nullptr;

public:
    /// Whether it is one of the rows.
    [[nodiscard]] bool Shown() const { return shown_; }
};

/// The links in order, with the shown ones counted. A randomized search tree, which takes its
/// priorities from the links' addresses: they decide only how the sequence is balanced.
class TreeRows {
public:
    TreeRows() = default;
    TreeRows(const TreeRows&) = delete;
    TreeRows& operator=(const TreeRows&) = delete;

    /// Forgets every link at once. None is to be used again until `Assign` lays them out.
    void Clear() { root_ = nullptr; }
    /// In place of all, these in this order, each shown as `shown` says once those before it are
    /// in.
    void Assign(std::span<RowLink* const> order, const std::function<bool(const RowLink&)>& shown);

    /// Before `next`, or at the end without it.
    void InsertBefore(RowLink& link, RowLink* next, bool shown);
    void Erase(RowLink& link);
    void SetShown(RowLink& link, bool shown);

    [[nodiscard]] std::size_t Count() const { return root_ ? root_->shownBelow_ : 0; }
    /// The shown links before it.
    [[nodiscard]] std::size_t CountBefore(const RowLink& link) const;
    [[nodiscard]] RowLink* ShownAt(std::size_t index) const;
    /// The first link after this one whose level is at most `level`, which ends its subtree.
    [[nodiscard]] RowLink* NextNoDeeper(const RowLink& link, int level) const;

    [[nodiscard]] static bool Linked(const RowLink& link) { return link.linked_; }

private:
    static std::uint32_t ShownIn(const RowLink* link) { return link ? link->shownBelow_ : 0; }
    static void Refresh(RowLink& link);
    static void RefreshUpFrom(RowLink* link);
    void RaiseOverParent(RowLink& link);
    void Replace(RowLink& old, RowLink* replacement);

    RowLink* root_ = nullptr;
};

} // namespace jm
