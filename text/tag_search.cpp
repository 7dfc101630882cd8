#include "text/tag_search.h"

#include "text/tag.h"

namespace jm {
namespace {

/// Accounts for every toggle before the character at `index`: one by one to `toggled` in its own
/// node, and a subtree at a time to `summarized` elsewhere.
void VisitTogglesBefore(const JmTextIndexRec& index, auto toggled, auto summarized) {
    const auto visit = [&toggled](const Segments& segments, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (const Toggle* toggle = segments[i].AsToggle()) {
                toggled(toggle->tag);
            }
        }
    };
    visit(index.line->segments, JmTextSegAtIndex(index).segment);
    const JmBTreeNode* node = index.line->parent;
    for (auto line = node->lines.begin(); line->get() != index.line; ++line) {
        visit((*line)->segments, (*line)->segments.size());
    }
    for (; node->parent; node = node->parent) {
        for (auto sibling = node->parent->nodes.begin(); sibling->get() != node; ++sibling) {
            summarized((*sibling)->summaries);
        }
    }
}

} // namespace

void FlipTag(TagSet& tags, const JmTextTagRec* tag) {
    if (tags.erase(tag) == 0) {
        tags.insert(tag);
    }
}

std::vector<const JmTextTagRec*> SortTagsByPriority(const TagSet& tags) {
    std::vector sorted(tags.begin(), tags.end());
    std::ranges::sort(sorted, {}, &JmTextTagRec::priority);
    return sorted;
}

TagSet JmBTreeTagsAt(const JmTextIndexRec& index) {
    TagSet tags;
    VisitTogglesBefore(
        index, [&tags](const JmTextTagRec* tag) { FlipTag(tags, tag); },
        [&tags](const JmTagSummary& summaries) {
            for (const auto& [tag, count] : summaries) {
                if (count % 2 != 0) {
                    FlipTag(tags, tag);
                }
            }
        });
    return tags;
}

bool JmBTreeIsTagged(const JmTextIndexRec& index, const JmTextTagRec& tag) {
    int toggles = 0;
    VisitTogglesBefore(
        index, [&](const JmTextTagRec* toggled) { toggles += toggled == &tag ? 1 : 0; },
        [&](const JmTagSummary& summaries) {
            if (const auto summary = summaries.find(&tag); summary != summaries.end()) {
                toggles += summary->second;
            }
        });
    return toggles % 2 != 0;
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
    // Searching from the character before also finds a toggle at `from`, unless there is none
    // before.
    const JmTextIndexRec before = JmTextBackChars(from, 1);
    JmTagSearch search = JmBTreeBeginTagSearch({before, TextEnd(*from.tree)}, tag);
    const bool inRange = JmBTreeIsTagged(before, tag);
    if (!inRange || before != from) {
        if ((inRange && !JmBTreeNextTag(search)) || !JmBTreeNextTag(search)) {
            return std::nullopt;
        }
    }
    const JmTextIndexRec first = search.index;
    JmBTreeNextTag(search);
    return TextRange{first, search.index};
}

} // namespace jm
