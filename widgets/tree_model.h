// The nodes of a tree widget: their hierarchy, identifiers, tags and selection, and the visible
// order. A tree may be one long chain, so nothing here recurses.
#pragma once

#include "base/hash_index.h"
#include "base/immovable.h"
#include "base/numbers.h"
#include "core/option/interned_string.h"
#include "terminal/style.h"
#include "widgets/tree_rows.h"

#include <algorithm>
#include <array>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include <tcl.h>

namespace jm {

class TreeModel;

/// A node's tags in the order scripts see, duplicates kept. Once a long list loses a tag, it keeps
/// the places of each, so that taking one out costs what it finds.
class NodeTags {
public:
    [[nodiscard]] std::span<const InternedString> All() const { return tags_; }
    void Append(InternedString tag);
    /// Gives the old ones.
    std::vector<InternedString> Assign(std::vector<InternedString> tags);
    /// Every one of them, each replaced by the last tag, from the end.
    void Remove(InternedString tag);

private:
    static constexpr std::size_t fewToScan = 8;
    static const char* Key(InternedString tag) { return tag.Text().data(); }

    using Places = std::unordered_map<const char*, std::vector<std::uint32_t>>; // ascending
    std::vector<InternedString> tags_;
    std::unique_ptr<Places> places_;
};

/// Its options are for anyone to set; the rest is changed through its tree.
struct JmTreeNodeRec : Immovable, RowLink {
    JmTreeNodeRec(TreeModel& owner, JmTreeNodeRec* above, Wide identifier);

    [[nodiscard]] bool IsTopLevel() const { return level == 0; }
    [[nodiscard]] bool IsFirstChild() const { return this == &parent->children.front(); }
    [[nodiscard]] bool IsLastChild() const { return this == &parent->children.back(); }
    [[nodiscard]] bool ShowsChildren() const { return childrenShown && !children.empty(); }

    /// The node itself if it is no deeper than that. Takes logarithmic time.
    [[nodiscard]] const JmTreeNodeRec& AncestorAt(int wantedLevel) const;

    TreeModel& tree;
    JmTreeNodeRec* const parent;            ///< of a top-level node, the tree's root
    const JmTreeNodeRec* const farAncestor; ///< the short cut of AncestorAt
    std::list<JmTreeNodeRec> children;
    std::list<JmTreeNodeRec>::iterator placeAmongSiblings;
    NodeTags tags;
    // Together, for what touches many nodes once.
    const Wide id;
    bool childrenShown = true;
    static constexpr std::uint32_t notSelected = UINT32_MAX;
    std::uint32_t selectedSlot = notSelected; ///< its place among the selected nodes
    std::string text;

    // Only kept for scripts.
    std::optional<Color> foreground;
    std::optional<Color> background;
    std::optional<Attributes> attributes;
};

/// Nodes in the order of memory. Most tags are on a few nodes, which it keeps in itself.
class NodeSet {
public:
    using Node = JmTreeNodeRec;

    [[nodiscard]] std::size_t Size() const { return many_ ? many_->size() : fewCount_; }
    [[nodiscard]] Node* First() const { return many_ ? *many_->begin() : few_.front(); }
    [[nodiscard]] bool Contains(Node* node) const;
    /// Whether it was not there.
    bool Insert(Node* node);
    void Erase(Node* node);

    template <class Visit>
    void ForEach(Visit visit) const {
        if (many_) {
            std::ranges::for_each(*many_, visit);
        } else {
            std::for_each_n(few_.begin(), fewCount_, visit);
        }
    }

private:
    [[nodiscard]] std::span<Node* const> Few() const { return {few_.data(), fewCount_}; }

    std::array<Node*, 3> few_{}; // without the others, sorted
    std::uint8_t fewCount_ = 0;
    std::unique_ptr<std::set<Node*>> many_; // while there are more, never empty
};

/// The nodes of each tag, by its name, and none is empty. Kept together and indexed by hash, so
/// that finding a tag costs about one miss of the cache.
class TagBearers {
public:
    [[nodiscard]] const NodeSet* Find(std::string_view tag) const;
    /// Made empty if there is none.
    NodeSet& Enter(InternedString tag);
    /// Takes the node from those of the tag, and the tag too once it has none.
    void Leave(InternedString tag, JmTreeNodeRec* node);

private:
    struct Entry {
        InternedString tag;
        NodeSet nodes;
    };
    [[nodiscard]] std::optional<HashIndex::Position> PositionOf(std::string_view tag,
                                                                std::size_t hash) const;

    std::vector<Entry> entries_; // in no order that scripts see
    HashIndex index_;
};

class TreeModel : Immovable {
public:
    using Node = JmTreeNodeRec;

    static constexpr std::string_view allTag = "all";
    static constexpr std::string_view activeTag = "active"; ///< on one node at most
    static constexpr std::string_view hideChildrenTag = "hidechildren";

    TreeModel();
    ~TreeModel();

    /// The parent of the top-level nodes, which is no node to scripts.
    [[nodiscard]] Node& Root() { return root_; }
    [[nodiscard]] Node* FirstTopLevel();

    /// Appends a child. If `configure` throws, only its identifier is used up.
    Node& Insert(Node& parent, const std::function<void(Node&)>& configure);

    /// With all its descendants.
    void Delete(Node& node);
    /// Each match in turn, while the tagOrId names any.
    void DeleteMatches(std::string_view tagOrId);

    [[nodiscard]] Node* WithId(Wide id);

    /// The nodes that a tagOrId names, in the order of the node table.
    [[nodiscard]] std::vector<Node*> Matches(std::string_view tagOrId, std::size_t most = SIZE_MAX);
    [[nodiscard]] Node* FirstMatch(std::string_view tagOrId);
    /// For what does not depend on their order.
    [[nodiscard]] std::vector<Node*> MatchesInAnyOrder(std::string_view tagOrId);

    /// One of them, in constant time.
    [[nodiscard]] Node* AnyMatch(std::string_view tagOrId);

    void AddTag(Node& node, InternedString tag);
    void RemoveTag(Node& node, InternedString tag);
    void RemoveTagFromMatches(std::string_view tagOrId, InternedString tag);
    void SetTags(Node& node, std::vector<InternedString> tags);

    [[nodiscard]] bool IsSelected(const Node& node) const {
        return node.selectedSlot != Node::notSelected;
    }
    void Select(std::string_view tagOrId, bool on);

    // The visible order, which every change keeps up to date.
    [[nodiscard]] int RowCount() const { return Saturate(rows_.Count()); }
    [[nodiscard]] Node& RowAt(int row) const;
    [[nodiscard]] std::optional<int> RowOf(const Node& node) const;

    // The steps of the visible order, which also lead on from a hidden node.
    [[nodiscard]] Node* Next(Node& node);
    [[nodiscard]] Node& Previous(Node& node);

    [[nodiscard]] int TopIndex() const;
    void SetTopIndex(int index) { top_ = &RowAt(index); }

private:
    void DeleteLeaf(Node& node);
    /// Whether the node did not carry the tag.
    bool EnterTag(Node& node, InternedString tag);
    void FollowHideTag(Node& node);
    [[nodiscard]] const NodeSet* Bearers(std::string_view tag) const;
    void SetSelected(Node& node, bool on);
    [[nodiscard]] bool HasTag(const Node& node, InternedString tag) const;
    void ShowDescendants(Node& node, bool shown);
    /// Those among the nodes, or all without them, in the order of the table.
    [[nodiscard]] std::vector<Node*> InTableOrder(const NodeSet* among, std::size_t most);

    Node root_;
    Wide nextId_ = 0;
    Tcl_HashTable nodeTable_{}; // the interpreter's own, since scripts see its order
    bool bucketsKnown_ = true;  // while every entry has been where its hashing would put it
    TagBearers bearers_;
    std::vector<Node*> selected_; // in no order that scripts see
    bool rowsCleared_ = false;    // while many nodes go, which are then laid out afresh
    TreeRows rows_;               // every node in preorder, with those in the visible order shown
    const Node* top_ = &root_;    // a visible node; the root stands for the first
};

} // namespace jm
