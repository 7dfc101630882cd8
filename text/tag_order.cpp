#include "text/tag_order.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace jm {
namespace {

constexpr TagPriority highest = std::numeric_limits<TagPriority>::max();
/// The first tag's, so that there is as much room below it as above.
constexpr TagPriority middle = TagPriority{1} << 63;
/// From one tag to the next made above or below all: room for twenty tags put between them, one
/// after the other, before any is numbered again.
constexpr TagPriority step = TagPriority{1} << 20;

/// A free number between two priorities, either of which may be missing; none if they are
/// neighbours.
std::optional<TagPriority> Between(std::optional<TagPriority> low,
                                   std::optional<TagPriority> high) {
    if (!low && !high) {
        return middle;
    }
    if (low == highest || high == 0) {
        return std::nullopt;
    }
    const TagPriority first = low ? *low + 1 : 0;
    const TagPriority last = high ? *high - 1 : highest;
    if (first > last) {
        return std::nullopt;
    }
    const TagPriority room = (last - first) / 2;
    if (low && high) {
        return first + room;
    }
    return low ? first + std::min(step - 1, room) : last - std::min(step - 1, room);
}

} // namespace

void TagOrder::Raise(JmTextTagRec& tag, const JmTextTagRec* other) {
    Move(tag, other ? std::next(index_.find(other->priority)) : index_.end());
}

void TagOrder::Lower(JmTextTagRec& tag, const JmTextTagRec* other) {
    Move(tag, other ? index_.find(other->priority) : index_.begin());
}

void TagOrder::Move(JmTextTagRec& tag, Index::iterator above) {
    const auto own = index_.find(tag.priority);
    if (own == above || std::next(own) == above) {
        return; // already there
    }
    index_.erase(own);
    Insert(tag, above);
}

void TagOrder::Insert(JmTextTagRec& tag, Index::iterator above) {
    std::optional<TagPriority> low;
    std::optional<TagPriority> high;
    if (above != index_.begin()) {
        low = std::prev(above)->first;
    }
    if (above != index_.end()) {
        high = above->first;
    }
    if (const auto priority = Between(low, high)) {
        tag.priority = *priority;
        index_.emplace_hint(above, *priority, &tag);
    } else {
        Spread(tag, above);
    }
}

/// The tags renumbered are those of the smallest block of numbers, aligned on its size 2^i, that
/// holds the place and at most 2^(i/2) tags with the new one. The larger a block, the sparser it
/// must be, so that each move renumbers a few tags on average, however many there are.
void TagOrder::Spread(JmTextTagRec& tag, Index::iterator above) {
    auto first = above == index_.begin() ? above : std::prev(above);
    auto last = std::next(first);
    const TagPriority near = first->first;
    std::size_t count = 2; // those from first to last, and the tag
    TagPriority span = 0;
    TagPriority base = near;
    for (int level = 1; level <= 64; ++level) {
        span = level == 64 ? highest : (TagPriority{1} << level) - 1;
        base = near & ~span;
        for (; first != index_.begin() && std::prev(first)->first >= base; --first) {
            ++count;
        }
        for (; last != index_.end() && last->first - base <= span; ++last) {
            ++count;
        }
        if (count <= span / count) {
            break;
        }
    }
    std::vector<JmTextTagRec*> order;
    order.reserve(count);
    const bool lastOfAll = above == last;
    for (auto entry = first; entry != last; entry = index_.erase(entry)) {
        if (entry == above) {
            order.push_back(&tag);
        }
        order.push_back(entry->second);
    }
    if (lastOfAll) {
        order.push_back(&tag);
    }
    const TagPriority gap = span / count;
    TagPriority priority = base;
    for (JmTextTagRec* each : order) {
        each->priority = priority;
        index_.emplace_hint(last, priority, each);
        priority += gap;
    }
}

} // namespace jm
