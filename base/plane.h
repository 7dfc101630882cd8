// Points, sizes and rectangles in character cells, addressable by axis.
#pragma once

#include "base/numbers.h"

#include <array>

namespace jm {

enum class Axis { x, y };

inline constexpr std::array axes{Axis::x, Axis::y};

constexpr Axis Across(Axis axis) {
    return axis == Axis::x ? Axis::y : Axis::x;
}

/// One value for each axis.
template <class T>
struct PerAxis {
    T x{};
    T y{};

    constexpr T& operator[](Axis axis) { return axis == Axis::x ? x : y; }
    constexpr const T& operator[](Axis axis) const { return axis == Axis::x ? x : y; }
    friend constexpr bool operator==(const PerAxis&, const PerAxis&) = default;
};

using Point = PerAxis<int>;

// The sum is formed in Wide, where two ints cannot overflow, and then held to the range of int:
// maxInt plus 1 stays maxInt.
constexpr Point operator+(Point a, Point b) {
    return {Saturate(Wide{a.x} + b.x), Saturate(Wide{a.y} + b.y)};
}

constexpr Point operator-(Point a, Point b) {
    return {Saturate(Wide{a.x} - b.x), Saturate(Wide{a.y} - b.y)};
}

struct Size {
    int width = 0;
    int height = 0;

    constexpr int& operator[](Axis axis) { return axis == Axis::x ? width : height; }
    constexpr int operator[](Axis axis) const { return axis == Axis::x ? width : height; }
    // One side of zero or less is enough, and a negative size counts as empty too.
    [[nodiscard]] constexpr bool Empty() const { return width < 1 || height < 1; }
    // Raises each side on its own: {5, -3} becomes {5, 1}.
    [[nodiscard]] constexpr Size AtLeastOneCell() const {
        return {std::max(width, 1), std::max(height, 1)};
    }
    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    Point origin;
    Size size;

    /// The first column or row past the rectangle.
    [[nodiscard]] constexpr Wide End(Axis axis) const { return Wide{origin[axis]} + size[axis]; }

    // The end is exclusive: origin 2 and width 3 cover columns 2, 3 and 4. A side of zero or less
    // contains nothing, and since End is a Wide, a rectangle that reaches past maxInt still
    // compares correctly.
    [[nodiscard]] constexpr bool Contains(Point cell) const {
        return cell.x >= origin.x && cell.x < End(Axis::x) && cell.y >= origin.y &&
               cell.y < End(Axis::y);
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace jm
