#include "text/contents.h"

#include "text/btree_edit.h"

#include <algorithm>
#include <vector>

namespace jm {

TextContents::TextContents()
    : selTag(JmTextMakeTag(*this, "sel")), currentMark(marks["current"]),
      insertMark(marks["insert"]) {
    MoveMark(currentMark, TextStart(tree));
    MoveMark(insertMark, TextStart(tree));
}

namespace {

/// Numbers the tags from 0 again, in the same order.
void CloseGaps(TextContents& text) {
    std::vector<JmTextTagRec*> tags;
    for (auto& [name, tag] : text.tags) {
        tags.push_back(&tag);
    }
    std::ranges::sort(tags, {}, &JmTextTagRec::priority);
    text.nextPriority = 0;
    for (JmTextTagRec* tag : tags) {
        tag->priority = text.nextPriority++;
    }
}

} // namespace

JmTextTagRec* FindTag(TextContents& text, std::string_view name) {
    const auto entry = text.tags.find(name);
    return entry == text.tags.end() ? nullptr : &entry->second;
}

JmTextTagRec& JmTextMakeTag(TextContents& text, std::string_view name) {
    const auto [entry, isNew] = text.tags.try_emplace(std::string(name));
    JmTextTagRec& tag = entry->second;
    if (isNew) {
        tag.name = entry->first;
        if (text.nextPriority == maxInt) {
            CloseGaps(text);
        }
        tag.priority = text.nextPriority++;
    }
    return tag;
}

void JmTextDisposeTag(TextContents& text, JmTextTagRec& tag) {
    JmBTreeRemoveTag(text.tree, tag);
    text.tags.erase(text.tags.find(tag.name));
}

void MoveTagPriority(TextContents& text, JmTextTagRec& tag, int priority) {
    const int from = tag.priority;
    const int to = Confine(priority, 0, text.nextPriority - 1);
    if (from == to) {
        return;
    }
    for (auto& [name, other] : text.tags) {
        if (other.priority >= std::min(from, to) && other.priority <= std::max(from, to)) {
            other.priority += to < from ? 1 : -1;
        }
    }
    tag.priority = to;
}

std::optional<JmTextIndexRec> JmTextFindMark(TextContents& text, std::string_view name) {
    const auto entry = text.marks.find(name);
    if (entry == text.marks.end()) {
        return std::nullopt;
    }
    return JmTextMarkIndex(text.tree, entry->second);
}

void MoveMark(Mark& mark, const JmTextIndexRec& index) {
    if (mark.line) {
        JmBTreeRemoveSegment(*index.tree, mark);
    }
    JmBTreeInsertSegment(mark, index);
}

} // namespace jm
