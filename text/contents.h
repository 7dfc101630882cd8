// All that a text widget holds, apart from how it is shown: the tree, the tags and the marks.
#pragma once

#include "base/hash_index.h"
#include "base/immovable.h"
#include "text/index.h"
#include "text/tag_order.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace jm {

/// A text's tags by name, where they never move. Finding one reads about one slot of the index
/// and the tag itself, however many there are.
class TagsByName : Immovable {
public:
    /// Null if there is none.
    [[nodiscard]] JmTextTagRec* Find(std::string_view name) const;
    /// The tag with this name, and whether it is new.
    std::pair<JmTextTagRec&, bool> Enter(std::string_view name);
    /// Forgets the tag, whose place a new one takes next.
    void Erase(JmTextTagRec& tag);

private:
    JmTextTagRec& Allocate();

    BasicHashIndex<JmTextTagRec*> index_;
    /// The tags lie side by side in blocks that grow, so that many take few pages of memory; a
    /// freed one is used again.
    std::vector<std::unique_ptr<JmTextTagRec[]>> blocks_;
    std::size_t lastBlockUsed_ = 0; ///< places taken in the last block
    std::vector<JmTextTagRec*> freed_;
};

struct TextContents {
    TextContents();

    JmBTree tree;
    TagsByName tags;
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
