#include "text/contents.h"

#include "text/btree_edit.h"

namespace jm {

TextContents::TextContents()
    : selTag(JmTextMakeTag(*this, "sel")), currentMark(marks["current"]),
      insertMark(marks["insert"]) {
    MoveMark(currentMark, TextStart(tree));
    MoveMark(insertMark, TextStart(tree));
}

JmTextTagRec* FindTag(TextContents& text, std::string_view name) {
    const auto entry = text.tags.find(name);
    return entry == text.tags.end() ? nullptr : &entry->second;
}

JmTextTagRec& JmTextMakeTag(TextContents& text, std::string_view name) {
    const auto [entry, isNew] = text.tags.try_emplace(std::string(name));
    JmTextTagRec& tag = entry->second;
    if (isNew) {
        tag.name = entry->first;
        text.tagOrder.Add(tag);
    }
    return tag;
}

void JmTextDisposeTag(TextContents& text, JmTextTagRec& tag) {
    JmBTreeRemoveTag(text.tree, tag);
    text.tagOrder.Remove(tag);
    text.tags.erase(text.tags.find(tag.name));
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
