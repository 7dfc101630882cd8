/*
 * Holds a forest under one root and keeps four records of it in step: a Tcl hash table by id, an
 * index from tags to nodes, a selection list and the preorder of rows. Insert configures a node
 * first and enters it in the rows and the table last. Delete works leaf by leaf, and DeleteLeaf
 * takes each node out of the records before destroying it. A change of the hiding tag ends in
 * FollowHideTag, which shows or hides rows. Lookups try a tagOrId as an id, then as `all`, then as
 * a tag.
 */
#include "widgets/tree_model.h"

#include "base/ascii.h"
#include "base/string_map.h"
#include "base/words.h"

#include <bit>

namespace jm {
namespace {

using Node = JmTreeNodeRec;

/// Two leaps of equal length merge into one, so that lengths grow like the digits of a number.
const Node* FarAncestorBelow(const Node& parent) {
    // With the root at level -1, nodes at levels 0 to 6 leap to levels -1, 0, -1, 2, 3, 2 and -1.
    // Level 6 merges two leaps of 3, from 5 to 2 and from 2 to -1, into one.
    const Node& far = *parent.farAncestor;
    const bool equal = parent.level - far.level == far.level - far.farAncestor->level;
    return equal ? far.farAncestor : &parent;
}

const void* KeyOf(Wide id) {
    return std::bit_cast<const void*>(static_cast<std::intptr_t>(id));
}

Node* NodeOf(Tcl_HashEntry* entry) {
    return entry ? static_cast<Node*>(Tcl_GetHashValue(entry)) : nullptr;
}

std::optional<Wide> ParseId(std::string_view tagOrId) {
    // Only a leading digit can make an id, so `-1` is looked up as a tag.
    const bool numeric = !tagOrId.empty() && IsAsciiDigit(static_cast<char32_t>(tagOrId.front()));
    return numeric ? ParseCInteger(tagOrId) : std::nullopt;
}

/// The next node in preorder, past hidden children unless `everyNode`.
Node* StepForward(Node& node, bool everyNode = false) {
    if (everyNode ? !node.children.empty() : node.ShowsChildren()) {
        return &node.children.front();
    }
    for (const Node* done = &node; done->parent; done = done->parent) {
        if (!done->IsLastChild()) {
            return &*std::next(done->placeAmongSiblings);
        }
    }
    return nullptr;
}

/// The bucket where the table's hashing puts a one-word key.
long BucketOf(const Tcl_HashTable& table, const void* key) {
    // This has to agree with Tcl's own placement of the key, because the order of matches rests on
    // it; InItsBucket tests it against the real table.
    const auto hash = static_cast<unsigned>(std::bit_cast<std::uintptr_t>(key));
    return ((static_cast<long>(hash) * 1103515245L) >> table.downShift) & table.mask;
}

/// Whether the walk of the table meets the entry in the bucket that BucketOf gives.
bool InItsBucket(const Tcl_HashTable& table, const Tcl_HashEntry* wanted) {
    const long bucket = BucketOf(table, wanted->key.oneWordValue);
    if (bucket < 0 || bucket >= table.numBuckets) {
        return false;
    }
    for (const Tcl_HashEntry* entry = table.buckets[bucket]; entry; entry = entry->nextPtr) {
        if (entry == wanted) {
            return true;
        }
    }
    return false;
}

} // namespace

// The root is built with nothing above it: it gets level -1 and is its own far ancestor, so that
// leaps end there. Top-level nodes get level 0.
JmTreeNodeRec::JmTreeNodeRec(TreeModel& owner, JmTreeNodeRec* above, Wide identifier)
    : RowLink(above ? above->level + 1 : -1), tree(owner), parent(above),
      farAncestor(above ? FarAncestorBelow(*above) : this), id(identifier) {}

const Node& JmTreeNodeRec::AncestorAt(int wantedLevel) const {
    const Node* node = this;
    while (node->level > wantedLevel) {
        // Leaps unless that overshoots, else climbs one level. From level 6 to level 1, the leap
        // to -1 is too far, so it goes to 5, leaps to 2 and climbs to 1. The wanted level must not
        // be below -1, as the root leads only to itself.
        node = node->farAncestor->level >= wantedLevel ? node->farAncestor : node->parent;
    }
    return *node;
}

void NodeTags::Append(InternedString tag) {
    // The size before the push is the slot that the tag is about to take; being the highest, it
    // keeps the places ascending.
    if (places_) {
        (*places_)[Key(tag)].push_back(static_cast<std::uint32_t>(tags_.size()));
    }
    tags_.push_back(tag);
}

std::vector<InternedString> NodeTags::Assign(std::vector<InternedString> tags) {
    places_.reset();
    return std::exchange(tags_, std::move(tags));
}

void NodeTags::Remove(InternedString tag) {
    if (!places_ && tags_.size() <= fewToScan) {
        // Goes from the end, so that a tag moved into a slot has been looked at already: taking a
        // from a b a c gives a b c, then c b.
        for (std::size_t slot = tags_.size(); slot-- > 0;) {
            if (tags_[slot] == tag) {
                tags_[slot] = tags_.back();
                tags_.pop_back();
            }
        }
        return;
    }
    if (!places_) {
        places_ = std::make_unique<Places>();
        for (std::size_t slot = 0; slot < tags_.size(); ++slot) {
            (*places_)[Key(tags_[slot])].push_back(static_cast<std::uint32_t>(slot));
        }
    }
    const auto found = places_->find(Key(tag));
    if (found == places_->end()) {
        return;
    }
    const std::vector<std::uint32_t> slots = std::move(found->second);
    places_->erase(found);
    // What comes from the end is another tag: those of this one past the slot are gone already.
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        const auto last = static_cast<std::uint32_t>(tags_.size() - 1);
        if (*slot != last) {
            tags_[*slot] = tags_.back();
            // The moved tag held the last slot, so its highest place is the one to change, and is
            // then rotated into order. Taking a from a b c b moves the last b to slot 0, and the
            // places of b go from 1 3 to 1 0 to 0 1.
            std::vector<std::uint32_t>& moved = (*places_)[Key(tags_.back())];
            moved.back() = *slot;
            std::rotate(std::upper_bound(moved.begin(), moved.end() - 1, *slot), moved.end() - 1,
                        moved.end());
        }
        tags_.pop_back();
    }
}

bool NodeSet::Contains(Node* node) const {
    return many_ ? many_->contains(node) : std::ranges::binary_search(Few(), node);
}

bool NodeSet::Insert(Node* node) {
    if (many_) {
        return many_->insert(node).second;
    }
    const auto place = std::ranges::lower_bound(Few(), node);
    if (place != Few().end() && *place == node) {
        return false;
    }
    // The fourth node moves them all to a set, which stays in use until Erase has emptied it, even
    // when it shrinks to three or fewer.
    if (fewCount_ == few_.size()) {
        many_ = std::make_unique<std::set<Node*>>(few_.begin(), few_.end());
        many_->insert(node);
        fewCount_ = 0;
        return true;
    }
    std::copy_backward(place, Few().end(), few_.begin() + fewCount_ + 1);
    few_[static_cast<std::size_t>(place - Few().begin())] = node;
    ++fewCount_;
    return true;
}

void NodeSet::Erase(Node* node) {
    if (many_) {
        many_->erase(node);
        if (many_->empty()) {
            many_.reset();
        }
        return;
    }
    const auto place = std::ranges::lower_bound(Few(), node);
    if (place != Few().end() && *place == node) {
        std::copy(place + 1, Few().end(), few_.begin() + (place - Few().begin()));
        --fewCount_;
    }
}

std::optional<HashIndex::Position> TagBearers::PositionOf(std::string_view tag,
                                                          std::size_t hash) const {
    return index_.Find(
        hash, [&](HashIndex::Position position) { return entries_[position].tag.Text() == tag; });
}

const NodeSet* TagBearers::Find(std::string_view tag) const {
    const auto position = PositionOf(tag, StringHash{}(tag));
    return position ? &entries_[*position].nodes : nullptr;
}

NodeSet& TagBearers::Enter(InternedString tag) {
    const std::size_t hash = StringHash{}(tag.Text());
    if (const auto position = PositionOf(tag.Text(), hash)) {
        return entries_[*position].nodes;
    }
    // Indexed under the position that the next line fills. The new set is empty, so the caller has
    // to insert a node at once to keep the rule that no entry is empty.
    index_.Insert(hash, static_cast<HashIndex::Position>(entries_.size()));
    return entries_.emplace_back(tag).nodes;
}

void TagBearers::Leave(InternedString tag, Node* node) {
    const std::size_t hash = StringHash{}(tag.Text());
    const auto position = PositionOf(tag.Text(), hash);
    if (!position) {
        return;
    }
    Entry& left = entries_[*position];
    left.nodes.Erase(node);
    if (left.nodes.Size() > 0) {
        return;
    }
    index_.Erase(hash, *position);
    if (const auto last = static_cast<HashIndex::Position>(entries_.size() - 1);
        *position != last) {
        // The last entry fills the gap: when position 1 of four goes, the entry at 3 moves to 1.
        // The index is told first, while the last tag can still be read from its old place.
        index_.Renumber(StringHash{}(entries_.back().tag.Text()), last, *position);
        left = std::move(entries_.back());
    }
    entries_.pop_back();
}

TreeModel::TreeModel() : root_(*this, nullptr, -1) {
    Tcl_InitHashTable(&nodeTable_, TCL_ONE_WORD_KEYS);
}

TreeModel::~TreeModel() {
    // The rows go first, so that DeleteLeaf leaves them alone. The nodes then go leaf by leaf,
    // since letting the nested lists destroy themselves would recurse as deep as the tree.
    rows_.Clear();
    rowsCleared_ = true;
    while (Node* node = FirstTopLevel()) {
        Delete(*node);
    }
    Tcl_DeleteHashTable(&nodeTable_);
}

Node* TreeModel::FirstTopLevel() {
    return root_.children.empty() ? nullptr : &root_.children.front();
}

Node& TreeModel::Insert(Node& parent, const std::function<void(Node&)>& configure) {
    Node& node = parent.children.emplace_back(*this, &parent, nextId_++);
    node.placeAmongSiblings = std::prev(parent.children.end());
    // The options, tags among them, are set while the node has neither a row nor a table entry,
    // and DeleteLeaf allows for the lack of both.
    try {
        configure(node);
    } catch (...) {
        DeleteLeaf(node);
        throw;
    }
    const bool topLevel = &parent == &root_;
    // The new node is the last child, so its row comes after all of the parent's descendants,
    // before the next row that is no deeper than the parent. A top-level node goes to the very
    // end.
    RowLink* const after = topLevel ? nullptr : rows_.NextNoDeeper(parent, parent.level);
    rows_.InsertBefore(node, after, topLevel || (parent.Shown() && parent.childrenShown));
    // Only now: an entry that came and went could have made the table grow and change its order.
    int isNew = 0;
    Tcl_HashEntry* const entry = Tcl_CreateHashEntry(&nodeTable_, KeyOf(node.id), &isNew);
    Tcl_SetHashValue(entry, &node);
    bucketsKnown_ = bucketsKnown_ && InItsBucket(nodeTable_, entry);
    return node;
}

void TreeModel::Delete(Node& node) {
    const Node* const survivor = node.parent;
    for (Node* current = &node; current != survivor;) {
        if (current->children.empty()) {
            // Steps to the parent before the leaf is destroyed. A parent that has lost its last
            // child is then a leaf in its turn, up to the node asked for.
            DeleteLeaf(*std::exchange(current, current->parent));
        } else {
            current = &current->children.front();
        }
    }
}

void TreeModel::DeleteMatches(std::string_view tagOrId) {
    std::size_t most = 1;
    if (tagOrId == allTag) {
        most = static_cast<std::size_t>(nodeTable_.numEntries);
    } else if (const NodeSet* bearers = ParseId(tagOrId) ? nullptr : Bearers(tagOrId)) {
        most = bearers->Size();
    }
    // Many nodes go sooner with the rows laid out afresh than with each taken out of them.
    const bool many = most > static_cast<std::size_t>(nodeTable_.numEntries) / 16;
    // Of 100 nodes, a sixteenth is 6 in whole numbers, so seven bearers of a tag are enough for
    // the bulk way. Their descendants are not counted.
    if (many) {
        rows_.Clear();
        rowsCleared_ = true;
    }
    // Looked up afresh each time: a deletion takes descendants along, which may match too, and a
    // list made beforehand could point at destroyed nodes.
    while (Node* node = AnyMatch(tagOrId)) {
        Delete(*node);
    }
    if (many) {
        std::vector<RowLink*> order;
        order.reserve(static_cast<std::size_t>(nodeTable_.numEntries));
        for (Node* node = FirstTopLevel(); node; node = StepForward(*node, true)) {
            order.push_back(node);
        }
        rowsCleared_ = false;
        // The order holds hidden nodes too, and has each parent ahead of its children, whose being
        // shown depends on it.
        rows_.Assign(order, [](const RowLink& link) {
            const Node& node = static_cast<const Node&>(link);
            return node.IsTopLevel() || (node.parent->Shown() && node.parent->childrenShown);
        });
    }
}

// The node must have no children. If it was the top row, its parent takes over, which is either
// visible too or the root. Erasing it from the list of siblings destroys it, so that comes last.
void TreeModel::DeleteLeaf(Node& node) {
    if (top_ == &node) {
        top_ = node.parent;
    }
    for (const InternedString tag : node.tags.All()) {
        bearers_.Leave(tag, &node);
    }
    SetSelected(node, false);
    if (Tcl_HashEntry* entry = Tcl_FindHashEntry(&nodeTable_, KeyOf(node.id))) {
        Tcl_DeleteHashEntry(entry);
    }
    if (TreeRows::Linked(node) && !rowsCleared_) {
        rows_.Erase(node);
    }
    node.parent->children.erase(node.placeAmongSiblings);
}

Node* TreeModel::WithId(Wide id) {
    return NodeOf(Tcl_FindHashEntry(&nodeTable_, KeyOf(id)));
}

std::vector<Node*> TreeModel::Matches(std::string_view tagOrId, std::size_t most) {
    if (const auto id = ParseId(tagOrId)) {
        Node* const node = WithId(*id);
        return node ? std::vector{node} : std::vector<Node*>();
    }
    if (tagOrId == allTag) {
        return InTableOrder(nullptr, most);
    }
    const NodeSet* const bearers = Bearers(tagOrId);
    if (!bearers) {
        return {};
    }
    return bearers->Size() == 1 ? std::vector{bearers->First()} : InTableOrder(bearers, most);
}

const NodeSet* TreeModel::Bearers(std::string_view tag) const {
    return bearers_.Find(tag);
}

std::vector<Node*> TreeModel::InTableOrder(const NodeSet* among, std::size_t most) {
    std::vector<Node*> matches;
    if (among && bucketsKnown_) {
        // The walk of the table takes its buckets in turn, so only nodes that share one need a look
        // at the table itself.
        std::vector<std::pair<long, Node*>> placed;
        placed.reserve(among->Size());
        among->ForEach(
            [&](Node* node) { placed.emplace_back(BucketOf(nodeTable_, KeyOf(node->id)), node); });
        const auto first = placed.begin();
        auto kept = first + static_cast<std::ptrdiff_t>(std::min(most, placed.size()));
        std::ranges::partial_sort(placed, kept);
        // A bucket that the limit cuts in two is taken in whole, since only the table tells the
        // order inside it. With a limit of 1 and buckets 9 4 4, both nodes of bucket 4 go on to
        // the next step.
        if (kept != first && kept != placed.end()) {
            const long last = std::prev(kept)->first;
            kept = std::partition(kept, placed.end(),
                                  [&](const auto& node) { return node.first == last; });
        }
        for (auto run = first; run != kept;) {
            const auto end =
                std::find_if(run, kept, [&](const auto& node) { return node.first != run->first; });
            // Follows the bucket's chain and swaps each wanted node to the front of the run, which
            // puts the run in chain order. A single remaining node needs no search.
            for (Tcl_HashEntry* entry = nodeTable_.buckets[run->first]; entry && end - run > 1;
                 entry = entry->nextPtr) {
                const auto found = std::find(run, end, std::pair{run->first, NodeOf(entry)});
                if (found != end) {
                    std::iter_swap(found, run++);
                }
            }
            run = end;
        }
        for (auto node = first; node != kept && matches.size() < most; ++node) {
            matches.push_back(node->second);
        }
        return matches;
    }
    // All of them, or a table that hashes otherwise: it is walked whole.
    Tcl_HashSearch search;
    for (Node* node = NodeOf(Tcl_FirstHashEntry(&nodeTable_, &search));
         node && matches.size() < most; node = NodeOf(Tcl_NextHashEntry(&search))) {
        if (!among || among->Contains(node)) {
            matches.push_back(node);
        }
    }
    return matches;
}

std::vector<Node*> TreeModel::MatchesInAnyOrder(std::string_view tagOrId) {
    const NodeSet* const bearers =
        ParseId(tagOrId) || tagOrId == allTag ? nullptr : Bearers(tagOrId);
    if (!bearers) {
        return Matches(tagOrId);
    }
    std::vector<Node*> matches;
    matches.reserve(bearers->Size());
    // A copy, because callers change the set while they go through the nodes: RemoveTagFromMatches
    // may take off the very tag that was asked for.
    bearers->ForEach([&](Node* node) { matches.push_back(node); });
    return matches;
}

Node* TreeModel::FirstMatch(std::string_view tagOrId) {
    const auto matches = Matches(tagOrId, 1);
    return matches.empty() ? nullptr : matches.front();
}

Node* TreeModel::AnyMatch(std::string_view tagOrId) {
    if (const auto id = ParseId(tagOrId)) {
        return WithId(*id);
    }
    if (tagOrId == allTag) {
        return FirstTopLevel();
    }
    const NodeSet* const bearers = bearers_.Find(tagOrId);
    return bearers ? bearers->First() : nullptr;
}

bool TreeModel::HasTag(const Node& node, InternedString tag) const {
    const NodeSet* const bearers = Bearers(tag.Text());
    return bearers && bearers->Contains(const_cast<Node*>(&node));
}

void TreeModel::AddTag(Node& node, InternedString tag) {
    if (EnterTag(node, tag)) {
        node.tags.Append(tag);
        if (tag.Text() == hideChildrenTag) {
            FollowHideTag(node);
        }
    }
}

void TreeModel::RemoveTag(Node& node, InternedString tag) {
    if (!HasTag(node, tag)) {
        return;
    }
    node.tags.Remove(tag);
    bearers_.Leave(tag, &node);
    if (tag.Text() == hideChildrenTag) {
        FollowHideTag(node);
    }
}

void TreeModel::RemoveTagFromMatches(std::string_view tagOrId, InternedString tag) {
    for (Node* node : MatchesInAnyOrder(tagOrId)) {
        RemoveTag(*node, tag);
    }
}

void TreeModel::SetTags(Node& node, std::vector<InternedString> tags) {
    // The old tags leave the index before the new ones enter it, or a tag in both lists would be
    // lost from it.
    for (const InternedString tag : node.tags.Assign(std::move(tags))) {
        bearers_.Leave(tag, &node);
    }
    for (const InternedString tag : node.tags.All()) {
        EnterTag(node, tag);
    }
    FollowHideTag(node);
}

bool TreeModel::EnterTag(Node& node, InternedString tag) {
    // A node that has `active` loses it before another gets it, which keeps it on one node at
    // most.
    Node* const rival = tag.Text() == activeTag ? AnyMatch(activeTag) : nullptr;
    if (rival && rival != &node) {
        RemoveTag(*rival, tag);
    }
    return bearers_.Enter(tag).Insert(&node);
}

void TreeModel::FollowHideTag(Node& node) {
    static const InternedString hideTag = Jm_InternString(hideChildrenTag);
    const bool shown = !HasTag(node, hideTag);
    // The new state is stored in any case, but rows change only if it differs, there are children
    // and the node itself is shown.
    if (std::exchange(node.childrenShown, shown) == shown || node.children.empty() ||
        !node.Shown()) {
        return;
    }
    ShowDescendants(node, shown);
    if (!top_->Shown()) {
        top_ = &root_;
    }
}

void TreeModel::ShowDescendants(Node& node, bool shown) {
    // Those that its children showing would make rows, whose own hidden children stay as they are.
    for (Node* current = &node.children.front(); current;) {
        rows_.SetShown(*current, shown);
        if (current->ShowsChildren()) {
            current = &current->children.front();
            continue;
        }
        while (current != &node && current->IsLastChild()) {
            current = current->parent;
        }
        current = current == &node ? nullptr : &*std::next(current->placeAmongSiblings);
    }
}

void TreeModel::Select(std::string_view tagOrId, bool on) {
    if (!on && tagOrId == allTag) {
        for (Node* node : std::exchange(selected_, {})) {
            node->selectedSlot = Node::notSelected;
        }
        return;
    }
    for (Node* node : MatchesInAnyOrder(tagOrId)) {
        SetSelected(*node, on);
    }
}

void TreeModel::SetSelected(Node& node, bool on) {
    if (on == IsSelected(node)) {
        return;
    }
    if (on) {
        node.selectedSlot = static_cast<std::uint32_t>(selected_.size());
        selected_.push_back(&node);
    } else {
        // The last selected node fills the gap. It may be this very node, so the mark of not being
        // selected has to be set at the end.
        Node* const last = selected_.back();
        last->selectedSlot = node.selectedSlot;
        selected_[node.selectedSlot] = last;
        selected_.pop_back();
        node.selectedSlot = Node::notSelected;
    }
}

Node& TreeModel::RowAt(int row) const {
    return *static_cast<Node*>(rows_.ShownAt(static_cast<std::size_t>(row)));
}

std::optional<int> TreeModel::RowOf(const Node& node) const {
    return node.Shown() ? std::optional(Saturate(rows_.CountBefore(node))) : std::nullopt;
}

int TreeModel::TopIndex() const {
    return RowOf(*top_).value_or(0);
}

// A step through the hierarchy can take time for its depth, so a row's neighbour is preferred.

Node* TreeModel::Next(Node& node) {
    if (const auto row = RowOf(node)) {
        return *row + 1 < RowCount() ? &RowAt(*row + 1) : nullptr;
    }
    return StepForward(node);
}

Node& TreeModel::Previous(Node& node) {
    if (node.IsFirstChild()) {
        return node.IsTopLevel() ? node : *node.parent;
    }
    if (const auto row = RowOf(node)) {
        // The node is not a first child, so a sibling is above it and its row is at least 1.
        return RowAt(*row - 1);
    }
    // A hidden node has no row to step back from. The answer is the previous sibling or, if that
    // shows children, the node reached by following last children down.
    Node* previous = &*std::prev(node.placeAmongSiblings);
    while (previous->ShowsChildren()) {
        previous = &previous->children.back();
    }
    return *previous;
}

} // namespace jm
