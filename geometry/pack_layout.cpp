#include "geometry/pack_layout.h"

#include <algorithm>

namespace jm {
namespace {

/// The axis along which an item's strip uses up the cavity.
Axis StackingAxis(const PackItem& item) {
    const Side side = item.options.side;
    return side == Side::top || side == Side::bottom ? Axis::y : Axis::x;
}

/// The share of the spare room that the first of the items takes, which expands along `axis`. It
/// leaves as much for each later one that does, and room for those that lie across.
Wide Expansion(std::span<const PackItem> items, Axis axis, Wide cavity) {
    Wide share = cavity;
    Wide expanding = 1;
    cavity -= items.front().demand.Need(axis);
    for (const PackItem& item : items.subspan(1)) {
        if (cavity <= 0) {
            return 0;
        }
        if (StackingAxis(item) == axis) {
            cavity -= item.demand.Need(axis);
            expanding += item.options.expand ? 1 : 0;
        } else {
            share = std::min(share, (cavity - item.demand.Need(axis)) / expanding);
        }
    }
    return std::max<Wide>(std::min(share, cavity / expanding), 0);
}

/// Takes the strip of the first of the items out of the cavity.
PerAxis<Extent> ClaimStrip(std::span<const PackItem> items, PerAxis<Extent>& cavity) {
    const PackItem& item = items.front();
    const Axis axis = StackingAxis(item);
    Extent& free = cavity[axis];
    const Wide extra = item.options.expand ? Expansion(items, axis, free.length) : 0;

    PerAxis<Extent> strip = cavity;
    strip[axis].length = std::min(item.demand.Need(axis) + extra, free.length);
    free.length -= strip[axis].length;
    if (item.options.side == Side::top || item.options.side == Side::left) {
        free.start += strip[axis].length;
    } else {
        strip[axis].start += free.length;
    }
    return strip;
}

Rect PlaceInStrip(const PackItem& item, const PerAxis<Extent>& strip) {
    PerAxis<Extent> place;
    for (const Axis axis : axes) {
        place[axis] = item.demand.Fit(strip[axis], axis, AlignmentOf(item.options.anchor, axis),
                                      item.options.fill[axis]);
    }
    return RectOf(place);
}

} // namespace

Size PackedSize(std::span<const PackItem> items, int inset) {
    PerAxis<Wide> used{2 * Wide{inset}, 2 * Wide{inset}};
    PerAxis<Wide> reach;
    for (const PackItem& item : items) {
        const Axis along = StackingAxis(item);
        const Axis across = Across(along);
        reach[across] = std::max(reach[across], used[across] + item.demand.Need(across));
        used[along] += item.demand.Need(along);
    }
    return {Saturate(std::max(used.x, reach.x)), Saturate(std::max(used.y, reach.y))};
}

std::vector<Rect> PackedPlaces(std::span<const PackItem> items, Size master, int inset) {
    PerAxis<Extent> cavity;
    for (const Axis axis : axes) {
        cavity[axis] = {inset, master[axis] - 2 * Wide{inset}};
    }
    std::vector<Rect> places;
    places.reserve(items.size());
    for (; !items.empty(); items = items.subspan(1)) {
        places.push_back(PlaceInStrip(items.front(), ClaimStrip(items, cavity)));
    }
    return places;
}

} // namespace jm
