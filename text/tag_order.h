// The order of a text's tags, where the higher wins.
#pragma once

#include "text/tag.h"

#include <map>

namespace jm {

/// Gives each tag a priority that only compares: there are gaps between the numbers, so that a
/// tag moved to the top, the bottom or next to another renumbers at most a few tags around its
/// new place, never all of them.
class TagOrder {
public:
    /// Gives a new tag the highest priority.
    void Add(JmTextTagRec& tag) { Insert(tag, index_.end()); }

    void Remove(const JmTextTagRec& tag) { index_.erase(tag.priority); }

    /// Moves the tag just above `other`, or to the top without one.
    void Raise(JmTextTagRec& tag, const JmTextTagRec* other);

    /// Moves the tag just below `other`, or to the bottom without one.
    void Lower(JmTextTagRec& tag, const JmTextTagRec* other);

    /// Calls `visit` with each tag, from the lowest priority up.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& [priority, tag] : index_) {
            visit(tag);
        }
    }

private:
    using Index = std::map<TagPriority, JmTextTagRec*>;

    /// Moves the tag to just below `above`, or to the top from the end.
    void Move(JmTextTagRec& tag, Index::iterator above);
    /// Puts a tag that has no place yet just below `above`.
    void Insert(JmTextTagRec& tag, Index::iterator above);
    /// Numbers again, evenly, the tags around the place below `above`, and puts the tag there.
    void Spread(JmTextTagRec& tag, Index::iterator above);

    Index index_;
};

} // namespace jm
