/*
 * Keeps a grid of cells in one array, row after row, and draws into it. Fill and Overlay cut their
 * area down through Clip first, while Put and AddMark test single points. A wide character takes
 * two neighbouring cells, the second marked as its right half.
 */
#include "terminal/surface.h"

#include <algorithm>
#include <cstring>

namespace jm {

Surface::Surface(Size size, Style style)
    : size_(size), cells_(IndexOf({0, size.height}), Cell::Blank(style)) {}

// With a width of 80, {5, 2} gives 2 * 80 + 5 = 165. Nothing is checked here, so callers must clip
// first.
std::size_t Surface::IndexOf(Point at) const {
    return static_cast<std::size_t>(Wide{at.y} * size_.width + at.x);
}

Rect Surface::Clip(Rect area) const {
    Rect inside;
    for (const Axis axis : axes) {
        inside.origin[axis] = Confine(area.origin[axis], 0, size_[axis]);
        inside.size[axis] =
            Confine(area.End(axis), inside.origin[axis], size_[axis]) - inside.origin[axis];
    }
    // An area wholly past the right edge would otherwise keep its height, and Fill would index
    // beyond the last row's end.
    return inside.size.Empty() ? Rect{} : inside;
}

std::span<const Cell> Surface::Row(int y) const {
    return std::span(cells_).subspan(IndexOf({0, y}), static_cast<std::size_t>(size_.width));
}

void Surface::Put(Point at, const Cell& cell) {
    const Point right = at + Point{1, 0};
    if (cell.kind != Cell::Kind::wide) {
        if (Bounds().Contains(at)) {
            cells_[IndexOf(at)] = cell;
        }
    } else if (Bounds().Contains(at) && Bounds().Contains(right)) {
        cells_[IndexOf(at)] = cell;
        cells_[IndexOf(right)] = {.style = cell.style, .kind = Cell::Kind::rightHalf};
    } else {
        // Only one half may fit: at column 79 of 80, Fill clips this to a single blank.
        Fill({at, {2, 1}}, Cell::Blank(cell.style));
    }
}

void Surface::AddMark(Point at, char32_t mark) {
    if (!Bounds().Contains(at)) {
        return;
    }
    // The mark goes to the left half, which holds the character's text.
    const bool onRightHalf = at.x > 0 && cells_[IndexOf(at)].kind == Cell::Kind::rightHalf;
    Cell& cell = cells_[IndexOf(at) - (onRightHalf ? 1 : 0)];
    // A mark that is drawn again over itself is not doubled.
    auto* const slot = std::find_if(cell.text.begin() + 1, cell.text.end(),
                                    [mark](char32_t held) { return held == 0 || held == mark; });
    // Once three other marks fill the slots, a further one is dropped.
    if (slot != cell.text.end()) {
        *slot = mark;
    }
}

void Surface::Fill(Rect area, const Cell& cell) {
    area = Clip(area);
    for (int y = area.origin.y; y < area.End(Axis::y); ++y) {
        std::fill_n(&cells_[IndexOf({area.origin.x, y})], area.size.width, cell);
    }
}

void Surface::Overlay(const Surface& upper, Point origin) {
    const Rect area = Clip({origin, upper.size_});
    for (int y = area.origin.y; y < area.End(Axis::y); ++y) {
        const Point start{area.origin.x, y};
        // With an origin of x = -3, column 0 here comes from column 3 of the upper surface.
        std::copy_n(&upper.cells_[upper.IndexOf(start - origin)], area.size.width,
                    &cells_[IndexOf(start)]);
    }
}

bool Surface::TakeRow(const Surface& source, int y) {
    // Every row comes here for every key, and field by field that takes many times as long.
    static_assert(std::has_unique_object_representations_v<Cell>);
    const auto row = source.Row(y);
    if (std::memcmp(row.data(), Row(y).data(), row.size_bytes()) == 0) {
        return false;
    }
    std::ranges::copy(row, &cells_[IndexOf({0, y})]);
    return true;
}

} // namespace jm
