// Asking the tree which characters carry which tags.
#pragma once

#include "text/index.h"

#include <optional>

namespace jm {

/// The lowest first.
std::vector<const JmTextTagRec*> SortTagsByPriority(const TagSet& tags);

/// The tags of the character at an index.
TagSet JmBTreeTagsAt(const JmTextIndexRec& index);

bool JmBTreeIsTagged(const JmTextIndexRec& index, const JmTextTagRec& tag);

/// A walk over the toggles of one tag.
struct JmTagSearch {
    JmTextIndexRec index;    ///< of the toggle found last
    std::size_t nextSegment; ///< in that line
    const JmTextTagRec* tag;
    JmTextIndexRec last;
    int lastLine;
};

/// The search finds a toggle at the end of the range, and none at its start.
JmTagSearch JmBTreeBeginTagSearch(const TextRange& range, const JmTextTagRec& tag);

/// Moves on to the next toggle, and says whether there was one.
bool JmBTreeNextTag(JmTagSearch& search);

/// The first range of a tag that starts at or after an index.
std::optional<TextRange> FindTagRange(const JmTextIndexRec& from, const JmTextTagRec& tag);

} // namespace jm
