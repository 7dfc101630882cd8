// The order of a text's tags, where the higher wins.
#pragma once

#include "text/tag.h"

namespace jm {

/// Links the tags from the lowest to the highest, and gives each a priority that only compares:
/// there are gaps between the numbers, so that a tag moved to the top, the bottom or next to
/// another renumbers at most a few tags around its new place, never all of them.
class TagOrder {
public:
    /// Gives a new tag the highest priority.
    void Add(JmTextTagRec& tag) { Insert(tag, nullptr); }

    void Remove(JmTextTagRec& tag);

    /// Moves the tag just above `other`, or to the top without one.
    void Raise(JmTextTagRec& tag, const JmTextTagRec* other) {
        Move(tag, other ? other->higher : nullptr);
    }

    /// Moves the tag just below `other`, or to the bottom without one.
    void Lower(JmTextTagRec& tag, JmTextTagRec* other) { Move(tag, other ? other : lowest_); }

    /// Calls `visit` with each tag, from the lowest priority up.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const JmTextTagRec* tag = lowest_; tag; tag = tag->higher) {
            visit(tag);
        }
    }

private:
    /// Moves the tag to just below `above`, or to the top without it.
    void Move(JmTextTagRec& tag, JmTextTagRec* above);
    /// Puts a tag that has no place yet just below `above`, or at the top.
    void Insert(JmTextTagRec& tag, JmTextTagRec* above);
    /// Numbers again, evenly, the tags around the place below `above`, and puts the tag there.
    void Spread(JmTextTagRec& tag, JmTextTagRec* above);
    /// Links a tag between its neighbours to be.
    void Link(JmTextTagRec& tag, JmTextTagRec* below, JmTextTagRec* above);

    JmTextTagRec* lowest_ = nullptr;
    JmTextTagRec* highest_ = nullptr;
};

} // namespace jm
