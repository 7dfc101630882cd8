#include "text/tag_search.h"

#include "text/tag.h"

#include <algorithm>

namespace jm {
namespace {

/// Passes `line` each line and `set` each set of tags whose toggles after `index` it must count:
/// a tag is at `index` if they hold an odd number of its toggles, since every range that is open
/// there ends further on.
void VisitTogglesAfter(const JmTextIndexRec& index, auto line, auto set) {
    // Those after the index are those of the line less those before it.
    if (!index.line->toggles.empty()) {
        line(*index.line);
        set(FlippedBefore(index));
    }
    const JmBTreeNode* node = index.line->parent;
    for (auto after = node->lines.rbegin(); after->get() != index.line; ++after) {
        line(**after);
    }
    for (; node->parent; node = node->parent) {
        for (auto sibling = node->parent->nodes.rbegin(); sibling->get() != node; ++sibling) {
            set((*sibling)->flipped);
        }
    }
}

} // namespace

std::vector<const JmTextTagRec*> SortTagsByPriority(const TagSet& tags) {
    std::vector sorted(tags.begin(), tags.end());
    std::ranges::sort(sorted, {}, &JmTextTagRec::priority);
    return sorted;
}

TagSet JmBTreeTagsAt(const JmTextIndexRec& index) {
    TagSet tags;
    const auto flipAll = [&tags](const TagSet& set) {
        std::ranges::for_each(set, [&tags](const JmTextTagRec* tag) { FlipTag(tags, tag); });
    };
    VisitTogglesAfter(
        index,
        [&tags](const JmTextLineRec& line) {
            for (const auto& [tag, count] : line.toggles) {
                if (count % 2 != 0) {
                    FlipTag(tags, tag);
                }
            }
        },
        flipAll);
    return tags;
}

bool JmBTreeIsTagged(const JmTextIndexRec& index, const JmTextTagRec& tag) {
    // Asked of the tag alone, which costs the same however many others a line holds.
    bool tagged = false;
    VisitTogglesAfter(
        index, [&](const JmTextLineRec& line) { tagged ^= line.toggles.CountOf(&tag) % 2 != 0; },
        [&](const TagSet& set) { tagged ^= set.contains(&tag); });
    return tagged;
}

JmTagSearch JmBTreeBeginTagSearch(const TextRange& range, const JmTextTagRec& tag) {
    const auto [segment, offset] = JmTextSegAtIndex(range.first);
    const JmTextIndexRec& last = range.Empty() ? range.first : range.last;
    return {.index = range.first.InLineAt(range.first.byteOffset - offset),
            .nextSegment = segment,
            .tag = &tag,
            .last = last,
            .lastLine = last.LineNumber()};
}

bool JmBTreeNextTag(JmTagSearch& search) {
    JmTextIndexRec& index = search.index;
    while (true) {
        const bool inLastLine = index.line == search.last.line;
        if (index.line->toggles.CountOf(search.tag) == 0) {
            if (inLastLine) {
                return false;
            }
            search.nextSegment = index.line->segments.size(); // nothing to find here
        }
        while (search.nextSegment < index.line->segments.size()) {
            const JmSegment& segment = index.line->segments[search.nextSegment];
            if (inLastLine && index.byteOffset + segment.Size() > search.last.byteOffset) {
                return false;
            }
            ++search.nextSegment;
            index.byteOffset += segment.Size();
            if (const Toggle* toggle = segment.AsToggle(); toggle && toggle->tag == search.tag) {
                return true;
            }
        }
        JmTextLineRec* next = NextLineWithToggles(*index.line, *search.tag);
        // Within one node lines come one by one, so only a leap can pass the last line.
        if (!next ||
            (next->parent != index.line->parent && JmBTreeLineIndex(*next) > search.lastLine)) {
            return false;
        }
        index = {index.tree, next, 0};
        search.nextSegment = 0;
    }
}

std::optional<TextRange> FindTagRange(const JmTextIndexRec& from, const JmTextTagRec& tag) {
    // A search finds no toggle at its own start, so it starts a character early where it can.
    const JmTextIndexRec before = JmTextBackChars(from, 1);
    JmTagSearch search = JmBTreeBeginTagSearch({before, TextEnd(*from.tree)}, tag);
    int togglesToStart = 1;
    if (JmBTreeIsTagged(before, tag)) {
        togglesToStart = before == from ? 0 : 2;
    }
    for (; togglesToStart > 0; --togglesToStart) {
        if (!JmBTreeNextTag(search)) {
            return std::nullopt;
        }
    }
    const JmTextIndexRec first = search.index;
    JmBTreeNextTag(search);
    return TextRange{first, search.index};
}

} // namespace jm
