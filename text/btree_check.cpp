// The tree's check of itself.

#include "tcl/error.h"
#include "text/btree.h"
#include "text/tag.h"

#include <algorithm>

namespace jm {
namespace {

// The message is formatted only on failure, but the arguments are evaluated at every call, so they
// must be valid even when the check holds.
template <class... Values>
void Require(bool holds, FormatString<sizeof...(Values)> format, const Values&... values) {
    if (!holds) {
        Panic(Format(format, values...));
    }
}

void CharCheckProc(const JmSegment& segment, const JmSegment* next) {
    Require(segment.Size() > 0, "CharCheckProc: segment has size <= 0");
    if (next) {
        // TidyLine merges neighbouring runs after an edit, so two in a row mean that a changed
        // stretch was not tidied.
        Require(!next->IsChars(), "CharCheckProc: adjacent character segments weren't merged");
    } else {
        Require(segment.Text().ends_with('\n'), "CharCheckProc: line doesn't end with newline");
    }
}

void ToggleCheckProc(const Toggle& toggle, const JmTextLineRec& line) {
    // Tests presence only; CheckSummaries compares the numbers later.
    Require(line.parent->summaries.contains(toggle.tag),
            "ToggleCheckProc: tag not present in node");
}

void MarkCheckProc(const Mark& mark, const JmTextLineRec& line) {
    // A mark moved to another line keeps its old pointer until TidyLine updates it.
    Require(mark.line == &line, "MarkCheckProc: markPtr->body.mark.linePtr bogus");
}

/// Adds the toggles of the line to `counted`.
void CheckLine(const JmTextLineRec& line, JmTagSummary& counted) {
    Require(!line.segments.empty(), "CheckNodeConsistency: line has no segments");
    std::size_t size = 0;
    JmTagSummary toggles;
    for (std::size_t i = 0; i < line.segments.size(); ++i) {
        const JmSegment& segment = line.segments[i];
        const JmSegment* next = i + 1 < line.segments.size() ? &line.segments[i + 1] : nullptr;
        if (const Toggle* toggle = segment.AsToggle()) {
            ToggleCheckProc(*toggle, line);
            // Two tallies are kept: `counted` runs on over all lines of the leaf, while `toggles`
            // is for this line alone.
            counted.Add(toggle->tag, 1);
            toggles.Add(toggle->tag, 1);
        } else if (const Mark* mark = segment.AsMark()) {
            MarkCheckProc(*mark, line);
        } else {
            CharCheckProc(segment, next);
        }
        // At one position, segments with left gravity come before those with right gravity.
        // SplitSeg depends on this when it steps back over right gravity to find the place for
        // something new.
        Require(!(next && segment.HasGravity(Gravity::right) && next->HasGravity(Gravity::left)),
                "CheckNodeConsistency: wrong segment order for gravity");
        size += segment.Size();
    }
    Require(line.segments.back().IsChars(), "CheckNodeConsistency: line ended with wrong type");
    Require(size == line.size, "CheckNodeConsistency: mismatch in size ({} {})", size, line.size);
    Require(toggles == line.toggles, "CheckNodeConsistency: mismatch in the toggles of a line");
}

// Walks the node's own summaries, so it would not notice a tag that is counted but missing there.
// ToggleCheckProc catches that for a leaf, and the test of each child's tags for the nodes above.
void CheckSummaries(const JmBTreeNode& node, JmTagSummary& counted) {
    TagSet flipped;
    for (const auto& [tag, count] : node.summaries) {
        // A count of zero fails too: a tag without toggles must have no entry.
        Require(count > 0 && counted.CountOf(tag) == count,
                "CheckNodeConsistency: mismatch in toggleCount ({} {})", counted.CountOf(tag),
                count);
        if (count % 2 != 0) {
            flipped.insert(tag);
        }
    }
    Require(flipped == node.flipped, "CheckNodeConsistency: mismatch in flipped tags");
}

void CheckNodeConsistency(const JmBTreeNode& node) {
    // An inner root with one child should have been replaced by that child in BalanceNode, while a
    // root that is a leaf may be small. Other nodes need 6 to 12 children.
    const std::size_t fewestInRoot = node.level > 0 ? 2 : 1;
    const std::size_t children = node.level > 0 ? node.nodes.size() : node.lines.size();
    Require(children >= (node.parent ? JmBTreeNode::minChildren : fewestInRoot) &&
                children <= JmBTreeNode::maxChildren,
            "CheckNodeConsistency: bad child count ({})", children);

    JmTagSummary counted;
    auto numLines = static_cast<int>(node.lines.size());
    for (const auto& line : node.lines) {
        Require(line->parent == &node, "CheckNodeConsistency: line doesn't point to parent");
        CheckLine(*line, counted);
    }
    for (const auto& child : node.nodes) {
        Require(child->parent == &node, "CheckNodeConsistency: node doesn't point to parent");
        Require(child->level == node.level - 1, "CheckNodeConsistency: level mismatch ({} {})",
                node.level, child->level);
        // The child is verified before its summaries and line count are added up here, so a
        // mismatch is reported at the lowest node that has it.
        CheckNodeConsistency(*child);
        for (const auto& [tag, count] : child->summaries) {
            Require(node.summaries.contains(tag),
                    R"(CheckNodeConsistency: node tag "{}" not present in parent summaries)",
                    tag->name);
            counted.Add(tag, count);
        }
        numLines += child->numLines;
    }

    Require(numLines == node.numLines, "CheckNodeConsistency: mismatch in numLines ({} {})",
            numLines, node.numLines);
    CheckSummaries(node, counted);
}

void CheckLastLine(const Segments& segments) {
    // Marks and segments with left gravity may stand in front of the newline. Any other toggle
    // stops the search and fails the next check.
    const auto chars = std::ranges::find_if_not(segments, [](const JmSegment& segment) {
        return segment.AsMark() || segment.HasGravity(Gravity::left);
    });
    Require(chars->IsChars(), "JmBTreeCheck: last line has bogus segment type");
    Require(chars + 1 == segments.end(), "JmBTreeCheck: last line has too many segments");
    // CheckLine has already required a newline at the end, so a size of 1 means that the line
    // holds nothing else.
    Require(chars->Size() == 1, "JmBTreeCheck: last line has wrong # characters: {}",
            chars->Size());
}

} // namespace

void JmBTreeCheck(const JmBTree& tree) {
    for (const auto& [tag, count] : tree.root->summaries) {
        // Every range that a tag covers has a toggle at its start and one at its end, so over the
        // whole text they pair up.
        Require(count % 2 == 0, R"(JmBTreeCheck found odd toggle count for "{}" ({}))", tag->name,
                count);
    }
    // Comes before CheckLastLine, which looks at the segment it finds without testing for the end,
    // and so needs a line known to end in characters.
    CheckNodeConsistency(*tree.root);
    Require(tree.root->numLines >= 2, "JmBTreeCheck: less than 2 lines in tree");
    CheckLastLine(JmBTreeFindLine(tree, JmBTreeLineCount(tree))->segments);
}

} // namespace jm
