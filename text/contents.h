// All that a text widget holds, apart from how it is shown: the tree, the tags and the marks.
#pragma once

#include "base/string_map.h"
#include "text/index.h"
#include "text/tag_order.h"

#include <map>
#include <optional>
#include <string>

namespace jm {

struct TextContents {
    TextContents();

    JmBTree tree;
    StringMap<JmTextTagRec> tags;
    std::map<std::string, Mark, std::less<>> marks;
    TagOrder tagOrder;

    // These three last as long as the text.
    JmTextTagRec& selTag;
    Mark& currentMark;
    Mark& insertMark;
};

/// Null if there is no such tag.
JmTextTagRec* FindTag(TextContents& text, std::string_view name);

/// The tag with this name. A new one is the highest.
JmTextTagRec& JmTextMakeTag(TextContents& text, std::string_view name);

/// Takes a tag from all characters, and forgets it.
void JmTextDisposeTag(TextContents& text, JmTextTagRec& tag);

std::optional<JmTextIndexRec> JmTextFindMark(TextContents& text, std::string_view name);

/// Moves a mark, or gives a new one its first position.
void MoveMark(Mark& mark, const JmTextIndexRec& index);

} // namespace jm
