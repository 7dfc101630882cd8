// The balanced tree that holds the lines of a text.
//
// Each node counts the lines and the toggles of each tag below it, so that finding a line,
// numbering it and following a tag all take one step for each level.
#pragma once

#include "base/immovable.h"
#include "text/segment.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace jm {

/// What passing a toggle does to the tags in force.
void FlipTag(TagSet& tags, const JmTextTagRec* tag);

struct JmBTreeNode {
    static constexpr std::size_t minChildren = 6; ///< the root may have fewer
    static constexpr std::size_t maxChildren = 12;

    JmBTreeNode* parent = nullptr;
    int level = 0;
    std::vector<std::unique_ptr<JmTextLineRec>> lines; ///< the children at level 0
    std::vector<std::unique_ptr<JmBTreeNode>> nodes;   ///< the children above it
    int numLines = 0;
    JmTagSummary summaries; ///< of the toggles below it
    TagSet flipped; ///< the tags with an odd count, which are few however many tags there are

    [[nodiscard]] std::size_t NumChildren() const { return lines.size() + nodes.size(); }
};

/// A text always ends with a newline, and after it comes one more, empty line that users never
/// see: it gives "end" a place to be.
struct JmBTree : Immovable {
    JmBTree();

    std::unique_ptr<JmBTreeNode> root;
    /// A place in one line, which whatever changes the segments of that line keeps true: see
    /// KeepKnownBefore.
    mutable struct {
        const JmTextLineRec* line = nullptr;
        KnownPlace place;
        bool held = false; ///< while an edit is under way, which looks from it without moving it
    } known;
};

/// Whether every change to a tree ends with JmBTreeCheck.
inline bool JmBTreeSelfCheck = false;

/// Panics unless every invariant holds.
void JmBTreeCheck(const JmBTree& tree);

/// The line with this number, counted from 0; null if there is none.
JmTextLineRec* JmBTreeFindLine(const JmBTree& tree, int number);

/// The number of a line, counted from 0.
int JmBTreeLineIndex(const JmTextLineRec& line);

/// Null after the empty last line.
JmTextLineRec* JmBTreeLineAfter(const JmTextLineRec& line);

/// The next line that may hold a toggle of `tag`; null if none does.
JmTextLineRec* NextLineWithToggles(const JmTextLineRec& line, const JmTextTagRec& tag);

/// Without the empty last line, whose number it is.
inline int JmBTreeLineCount(const JmBTree& tree) {
    return tree.root->numLines - 1;
}

/// Puts lines behind `previous`. They already name its node as their parent, and their toggles are
/// counted there.
void LinkLines(JmBTree& tree, JmTextLineRec& previous,
               std::vector<std::unique_ptr<JmTextLineRec>> lines);

/// Frees a line that has no toggles left.
void UnlinkLine(JmBTree& tree, JmTextLineRec& line);

/// Calls `take` with each line that holds toggles of `tag`, in order, and then counts none of them
/// anywhere: `take` takes them all out of the line without counting.
void ForgetTag(JmBTree& tree, const JmTextTagRec& tag,
               const std::function<void(JmTextLineRec&)>& take);

/// Counts one toggle more (`delta` is 1) or less (-1) in a line and in all nodes above it.
void CountToggle(JmTextLineRec& line, const JmTextTagRec* tag, int delta);

} // namespace jm
