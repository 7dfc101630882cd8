// Changing what the tree holds: its characters, its marks and the ranges of its tags.
#pragma once

#include "text/index.h"

namespace jm {

/// The index must lie before "end". Afterwards it is that of the first new character.
void JmBTreeInsertText(const JmTextIndexRec& index, std::string_view text);

/// The range must stop before "end". The marks in it move to its start, whose index stays valid.
void JmBTreeDeleteRange(const TextRange& range);

/// Puts a mark that is not in the tree at an index.
void JmBTreeInsertSegment(Mark& mark, const JmTextIndexRec& index);

void JmBTreeRemoveSegment(JmBTree& tree, Mark& mark);

/// Gives the tag to the characters of a range, or takes it from them.
void JmBTreeApplyTag(const TextRange& range, const JmTextTagRec& tag, bool add);

/// Takes the tag from every character, for what its toggles touch.
void JmBTreeRemoveTag(JmBTree& tree, const JmTextTagRec& tag);

} // namespace jm
