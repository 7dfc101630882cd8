// The room that a padded slave needs, and how it sits in the room that it gets.
#pragma once

#include "base/plane.h"
#include "core/option/values.h"

#include <algorithm>

namespace jm {

/// A stretch of one axis.
struct Extent {
    Wide start = 0;
    Wide length = 0;

    [[nodiscard]] constexpr Wide End() const { return start + length; }
};

constexpr Rect RectOf(const PerAxis<Extent>& extents) {
    return {{Saturate(extents.x.start), Saturate(extents.y.start)},
            {Saturate(extents.x.length), Saturate(extents.y.length)}};
}

/// In cells, on each side.
struct Padding {
    PerAxis<int> outer; ///< round the slave
    PerAxis<int> inner; ///< within it
};

/// What a slave asks of its master.
struct Demand {
    Size requested;
    Padding padding;

    [[nodiscard]] constexpr Wide OwnLength(Axis axis) const {
        return requested[axis] + 2 * Wide{padding.inner[axis]};
    }

    [[nodiscard]] constexpr Wide Need(Axis axis) const {
        return OwnLength(axis) + 2 * Wide{padding.outer[axis]};
    }

    /// The part of `room` that the slave takes. It is cut before its outer padding is.
    [[nodiscard]] constexpr Extent Fit(Extent room, Axis axis, Alignment alignment,
                                       bool fill) const {
        const Wide pad = padding.outer[axis];
        const Wide free = room.length - 2 * pad;
        const Wide length = fill ? free : std::min(OwnLength(axis), free);
        return {room.start + pad + AlignedOffset(alignment, free - length), length};
    }
};

} // namespace jm
