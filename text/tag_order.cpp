#include "text/tag_order.h"

#include <algorithm>
#include <limits>
#include <optional>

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

void TagOrder::Remove(JmTextTagRec& tag) {
    (tag.lower ? tag.lower->higher : lowest_) = tag.higher;
    (tag.higher ? tag.higher->lower : highest_) = tag.lower;
    tag.lower = tag.higher = nullptr;
}

void TagOrder::Move(JmTextTagRec& tag, JmTextTagRec* above) {
    if (above == &tag || tag.higher == above) {
        return; // already there
    }
    Remove(tag);
    Insert(tag, above);
}

void TagOrder::Link(JmTextTagRec& tag, JmTextTagRec* below, JmTextTagRec* above) {
    tag.lower = below;
    tag.higher = above;
    (below ? below->higher : lowest_) = &tag;
    (above ? above->lower : highest_) = &tag;
}

void TagOrder::Insert(JmTextTagRec& tag, JmTextTagRec* above) {
    JmTextTagRec* below = above ? above->lower : highest_;
    std::optional<TagPriority> low;
    std::optional<TagPriority> high;
    if (below) {
        low = below->priority;
    }
    if (above) {
        high = above->priority;
    }
    if (const auto priority = Between(low, high)) {
        tag.priority = *priority;
        Link(tag, below, above);
    } else {
        Spread(tag, above);
    }
}

/// The tags renumbered are those of the smallest block of numbers, aligned on its size 2^i, that
/// holds the place and at most 2^(i/2) tags with the new one. The larger a block, the sparser it
/// must be, so that each move renumbers a few tags on average, however many there are.
void TagOrder::Spread(JmTextTagRec& tag, JmTextTagRec* above) {
    JmTextTagRec* below = above ? above->lower : highest_;
    JmTextTagRec* first = below ? below : above; // of the block; `last` is the one after it
    JmTextTagRec* last = first->higher;
    const TagPriority near = first->priority;
    std::size_t count = 2; // those from first to last, and the tag
    TagPriority span = 0;
    TagPriority base = near;
    for (int level = 1; level <= 64; ++level) {
        span = level == 64 ? highest : (TagPriority{1} << level) - 1;
        base = near & ~span;
        for (; first->lower && first->lower->priority >= base; first = first->lower) {
            ++count;
        }
        for (; last && last->priority - base <= span; last = last->higher) {
            ++count;
        }
        if (count <= span / count) {
            break;
        }
    }
    Link(tag, below, above);
    const TagPriority gap = span / count;
    TagPriority priority = base;
    for (JmTextTagRec* each = below ? first : &tag; each != last; each = each->higher) {
        each->priority = priority;
        priority += gap;
    }
}

} // namespace jm
