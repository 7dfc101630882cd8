// The packer's arithmetic: each slave in turn claims a strip along one side of what is still free.
#pragma once

#include "geometry/padding.h"

#include <span>
#include <vector>

namespace jm {

enum class Side { top, bottom, left, right };

struct PackOptions {
    Side side = Side::top;
    Anchor anchor = Anchor::center;
    PerAxis<bool> fill;
    bool expand = false;
};

struct PackItem {
    PackOptions options;
    Demand demand;
};

/// The size of a master that holds all the items, `inset` cells in from every edge.
Size PackedSize(std::span<const PackItem> items, int inset);

/// The place of each item in a master of this size; empty for one that finds no room.
std::vector<Rect> PackedPlaces(std::span<const PackItem> items, Size master, int inset);

} // namespace jm
