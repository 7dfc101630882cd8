#include "text/contents.h"

#include "base/string_map.h"
#include "text/btree_edit.h"

#include <memory>

namespace jm {

TagsByName::~TagsByName() {
    index_.ForEach([](JmTextTagRec* tag) { const std::unique_ptr<JmTextTagRec> freed(tag); });
}

JmTextTagRec* TagsByName::Find(std::string_view name) const {
    return index_
        .Find(StringHash{}(name), [name](const JmTextTagRec* tag) { return tag->name == name; })
        .value_or(nullptr);
}

std::pair<JmTextTagRec&, bool> TagsByName::Enter(std::string_view name) {
    if (JmTextTagRec* tag = Find(name)) {
        return {*tag, false};
    }
    auto tag = std::make_unique<JmTextTagRec>();
    tag->name = name;
    index_.Insert(StringHash{}(name), tag.get());
    return {*tag.release(), true};
}

void TagsByName::Erase(JmTextTagRec& tag) {
    index_.Erase(StringHash{}(tag.name), &tag);
    const std::unique_ptr<JmTextTagRec> freed(&tag);
}

TextContents::TextContents()
    : selTag(JmTextMakeTag(*this, "sel")), currentMark(marks["current"]),
      insertMark(marks["insert"]) {
    MoveMark(currentMark, TextStart(tree));
    MoveMark(insertMark, TextStart(tree));
}

JmTextTagRec* FindTag(TextContents& text, std::string_view name) {
    return text.tags.Find(name);
}

JmTextTagRec& JmTextMakeTag(TextContents& text, std::string_view name) {
    const auto [tag, isNew] = text.tags.Enter(name);
    if (isNew) {
        text.tagOrder.Add(tag);
    }
    return tag;
}

void JmTextDisposeTag(TextContents& text, JmTextTagRec& tag) {
    JmBTreeRemoveTag(text.tree, tag);
    text.tagOrder.Remove(tag);
    text.tags.Erase(tag);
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
