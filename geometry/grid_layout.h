// The grid's arithmetic. A track is a column or a row: all of it is written once, for either axis.
#pragma once

#include "geometry/padding.h"

#include <span>
#include <vector>

namespace jm {

inline constexpr int mostGridTracks = 128;

/// The tracks that a slave covers.
struct TrackRange {
    int first = 0;
    int count = 1;

    [[nodiscard]] constexpr Wide End() const { return Wide{first} + count; }
    [[nodiscard]] constexpr bool Covers(int track) const { return track >= first && track < End(); }
};

/// The sides of its cells that a slave sticks to: west and east, or north and south.
struct Stickiness {
    bool start = false;
    bool end = false;
};

struct GridItem {
    PerAxis<TrackRange> cells; ///< within mostGridTracks
    PerAxis<Stickiness> sticky;
    Demand demand;
};

struct GridSlot {
    int minSize = 0;
    double weight = 0;
};

/// What has been configured for the tracks of one axis.
class JmGridSlots {
public:
    void SetMinSize(std::size_t index, int minSize);
    void SetWeight(std::size_t index, double weight);

    /// Up to the last one that has been given a size or a positive weight and still holds either.
    [[nodiscard]] std::span<const GridSlot> InUse() const {
        return std::span(slots_).first(count_);
    }

private:
    GridSlot& Slot(std::size_t index);
    void Recount(std::size_t changed, double value);

    std::vector<GridSlot> slots_;
    std::size_t count_ = 0;
};

struct Track {
    Wide length = 0;
    double weight = 0;
};

using Tracks = std::vector<Track>;
using JmGridTable = PerAxis<Tracks>;

/// The least length of each track, for these items and slots.
JmGridTable ComputeGridLayout(std::span<const GridItem> items, const PerAxis<JmGridSlots>& slots);

/// The size of a master that holds the table, `inset` cells in from every edge.
Size GridTotalSize(const JmGridTable& table, int inset);

/// Shares out by weight what `room` has more, or less, than the tracks. Lengths may go below 0.
Tracks ShareRoom(Tracks tracks, Wide room);

/// Where some of the tracks lie when the first of all starts at `origin`.
Extent ExtentOf(const Tracks& tracks, Wide origin, TrackRange range);

/// The track that holds a position: -1 before the first, their number after the last.
int TrackAt(const Tracks& tracks, Wide origin, int position);

struct GridPlaces {
    PerAxis<Wide> origin;     ///< of the table
    std::vector<Rect> places; ///< of each item, cut to the master; empty if nothing of it remains
};

/// Fits the table into `room`, a part of the master, and centres it on what the weights leave over.
GridPlaces PlaceInGrid(std::span<const GridItem> items, const JmGridTable& table,
                       const PerAxis<Extent>& room, Size master);

} // namespace jm
