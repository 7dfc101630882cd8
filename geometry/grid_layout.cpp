/*
 * Turns items and slot settings into track lengths, and those into rectangles, without touching a
 * window. ComputeGridLayout finds the least lengths, and GridTotalSize makes of them the size that
 * the master should ask for. PlaceInGrid then starts from the same table, shares out the master's
 * real room by weight and cuts each item to the master. Lengths stay in Wide throughout, and only
 * the total size is saturated here.
 */
#include "geometry/grid_layout.h"

#include <algorithm>

namespace jm {
namespace {

/// A weight, or a sum of weights, counts only above this.
constexpr double negligibleWeight = 0.0001;

/// Keeps sums and products of weights finite. A power of two, so that it divides exactly.
constexpr double heaviestWeight = 0x1p100;

Wide TotalLength(std::span<const Track> tracks) {
    Wide total = 0;
    for (const Track& track : tracks) {
        total += track.length;
    }
    return total;
}

// The track must not be negative, as the cast would wrap.
std::size_t IndexOf(Wide track) {
    return static_cast<std::size_t>(track);
}

Tracks ComputeTracks(std::span<const GridItem> items, std::span<const GridSlot> slots, Axis axis) {
    // Starting from the slots gives configured tracks a place even where no item lies. Items
    // beyond them add tracks without weight.
    Tracks tracks(slots.size());
    std::vector<const GridItem*> bySpan;
    for (const GridItem& item : items) {
        tracks.resize(std::max(tracks.size(), IndexOf(item.cells[axis].End())));
        bySpan.push_back(&item);
    }
    // An item adds to its last track only what the narrower ones have not provided.
    std::ranges::stable_sort(bySpan, {},
                             [axis](const GridItem* item) { return item->cells[axis].count; });
    // If one item needs 5 in column 0 and another needs 12 across columns 0 and 1, the first sets
    // column 0 to 5 and the second adds the lacking 7 to column 1.
    for (const GridItem* item : bySpan) {
        const TrackRange range = item->cells[axis];
        const Wide lacking = item->demand.Need(axis) - ExtentOf(tracks, 0, range).length;
        tracks[IndexOf(range.End() - 1)].length += std::max<Wide>(lacking, 0);
    }
    // Minimum sizes come in after the items, so they do not count towards what a spanning item
    // finds already provided.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        tracks[i].length = std::max<Wide>(tracks[i].length, slots[i].minSize);
        tracks[i].weight = std::clamp(slots[i].weight, 0.0, heaviestWeight);
    }
    return tracks;
}

// One side alone pulls the item to that end, and neither leaves it in the middle. With both, the
// last argument tells Fit so.
Extent FitToCell(const GridItem& item, Extent cell, Axis axis) {
    const auto [start, end] = item.sticky[axis];
    const Alignment unlessStart = end ? Alignment::end : Alignment::middle;
    return item.demand.Fit(cell, axis, start ? Alignment::start : unlessStart, start && end);
}

/// The window core would push what sticks out back inside, on top of the neighbours.
Extent CutToMaster(Extent extent, int masterLength) {
    // In a master of 6, an extent from -2 of length 10 becomes 0 to 6. One that starts at 8 gets
    // the length 6 - 8 = -2, which leaves nothing to show.
    const Wide start = std::max<Wide>(extent.start, 0);
    return {start, std::min<Wide>(extent.End(), masterLength) - start};
}

} // namespace

GridSlot& JmGridSlots::Slot(std::size_t index) {
    slots_.resize(std::max(slots_.size(), index + 1));
    return slots_[index];
}

void JmGridSlots::SetMinSize(std::size_t index, int minSize) {
    Slot(index).minSize = minSize;
    Recount(index, minSize);
}

void JmGridSlots::SetWeight(std::size_t index, double weight) {
    Slot(index).weight = weight;
    Recount(index, weight);
}

// A value above the threshold can raise the count; after that, blank slots are dropped from the
// end. With weights on tracks 0 and 5 the count is 6, and clearing track 5 takes it straight back
// to 1. The slots themselves stay allocated.
void JmGridSlots::Recount(std::size_t changed, double value) {
    if (value > negligibleWeight) {
        count_ = std::max(count_, changed + 1);
    }
    while (count_ > 0 && InUse().back().minSize == 0 && InUse().back().weight == 0) {
        --count_;
    }
}

JmGridTable ComputeGridLayout(std::span<const GridItem> items, const PerAxis<JmGridSlots>& slots) {
    return {ComputeTracks(items, slots.x.InUse(), Axis::x),
            ComputeTracks(items, slots.y.InUse(), Axis::y)};
}

Size GridTotalSize(const JmGridTable& table, int inset) {
    return {Saturate(TotalLength(table.x) + 2 * Wide{inset}),
            Saturate(TotalLength(table.y) + 2 * Wide{inset})};
}

Tracks ShareRoom(Tracks tracks, Wide room) {
    double totalWeight = 0;
    for (const Track& track : tracks) {
        totalWeight += track.weight;
    }
    // Without weights the lengths stay as they are, which also avoids dividing by 0.
    if (totalWeight > negligibleWeight) {
        const auto spare = static_cast<double>(room - TotalLength(tracks));
        for (Track& track : tracks) {
            // The cast drops fractions. Lengths 5 and 5 with weights 1 and 3 in a room of 20 share
            // a spare 10 as 2 and 7, and the last unit stays unshared.
            track.length += static_cast<Wide>(spare * track.weight / totalWeight);
        }
    }
    return tracks;
}

// The range must lie within the tracks, because the span functions do not check it.
Extent ExtentOf(const Tracks& tracks, Wide origin, TrackRange range) {
    const std::span all(tracks);
    return {origin + TotalLength(all.first(IndexOf(range.first))),
            TotalLength(all.subspan(IndexOf(range.first), IndexOf(range.count)))};
}

int TrackAt(const Tracks& tracks, Wide origin, int position) {
    if (position < origin) {
        return -1;
    }
    Wide end = origin;
    int index = 0;
    for (const Track& track : tracks) {
        end += track.length;
        // A track ends before its end position, so tracks of length 0 are passed over. With
        // lengths 5, 0 and 4 from 2, position 6 is in track 0 and position 7 in track 2.
        if (end > position) {
            break;
        }
        ++index;
    }
    return index;
}

GridPlaces PlaceInGrid(std::span<const GridItem> items, const JmGridTable& table,
                       const PerAxis<Extent>& room, Size master) {
    GridPlaces result;
    JmGridTable fitted;
    for (const Axis axis : axes) {
        fitted[axis] = ShareRoom(table[axis], room[axis].length);
        for (Track& track : fitted[axis]) {
            // A shortage can push a weighted track below 0, which would make the tracks after it
            // run backwards.
            track.length = std::max<Wide>(track.length, 0);
        }
        result.origin[axis] =
            room[axis].start + (room[axis].length - TotalLength(fitted[axis])) / 2;
    }
    for (const GridItem& item : items) {
        PerAxis<Extent> place;
        for (const Axis axis : axes) {
            const Extent cell = ExtentOf(fitted[axis], result.origin[axis], item.cells[axis]);
            place[axis] = CutToMaster(FitToCell(item, cell, axis), master[axis]);
        }
        result.places.push_back(RectOf(place));
    }
    return result;
}

} // namespace jm
