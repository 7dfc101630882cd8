/*
 * Keeps a text's tags in blocks that never move, with a hash index from name to tag, and its marks
 * in a map and as segments of the tree. A new tag enters the index and then the tag order;
 * disposing of one clears it from the tree and the order before its place is freed for the next.
 */
#include "text/contents.h"

#include "base/string_map.h"
#include "text/btree_edit.h"

#include <memory>

namespace jm {
namespace {

/// Four tags, then eight, and so on up to 512, so that a text of few tags takes little room.
constexpr std::size_t BlockSize(std::size_t block) {
    return block < 7 ? std::size_t{4} << block : 512;
}

} // namespace

JmTextTagRec* TagsByName::Find(std::string_view name) const {
    return index_
        .Find(StringHash{}(name), [name](const JmTextTagRec* tag) { return tag->name == name; })
        .value_or(nullptr);
}

JmTextTagRec& TagsByName::Allocate() {
    if (!freed_.empty()) {
        JmTextTagRec& tag = *freed_.back();
        freed_.pop_back();
        return tag;
    }
    // Block sizes follow from their position: once the first block of 4 is full, blocks_.size() is
    // 1 and the next gets 8.
    if (blocks_.empty() || lastBlockUsed_ == BlockSize(blocks_.size() - 1)) {
        blocks_.push_back(std::make_unique<JmTextTagRec[]>(BlockSize(blocks_.size())));
        lastBlockUsed_ = 0;
    }
    return blocks_.back()[lastBlockUsed_++];
}

std::pair<JmTextTagRec&, bool> TagsByName::Enter(std::string_view name) {
    if (JmTextTagRec* tag = Find(name)) {
        return {*tag, false};
    }
    JmTextTagRec& tag = Allocate();
    // The name is set before the tag is indexed, since Find compares it, and must stay the same
    // until Erase, which hashes it again.
    tag.name = name;
    index_.Insert(StringHash{}(name), &tag);
    return {tag, true};
}

void TagsByName::Erase(JmTextTagRec& tag) {
    index_.Erase(StringHash{}(tag.name), &tag);
    tag = JmTextTagRec{};
    freed_.push_back(&tag);
}

// The references are set up last, as they are declared after the containers that JmTextMakeTag and
// marks use.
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
    // This comes last because it resets the tag that the calls above are given.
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
    // A mark without a line is not in the tree yet, so there is nothing to take out.
    if (mark.line) {
        JmBTreeRemoveSegment(*index.tree, mark);
    }
    JmBTreeInsertSegment(mark, index);
}

} // namespace jm
