// A grid of cells to draw on. Every mapped window has one, and the screen is made up from them.
#pragma once

#include "base/plane.h"
#include "terminal/style.h"

#include <array>
#include <span>
#include <vector>

namespace jm {

struct Cell {
    /// A half of a wide character that has lost its other half is shown as a blank.
    enum class Kind : std::uint8_t { narrow, wide, rightHalf, glyph };

    /// A printable character and its combining marks, or a glyph code.
    std::array<char32_t, 4> text{U' '};
    Style style;
    Kind kind = Kind::narrow;

    static Cell Blank(Style style) { return {.style = style}; }
    static Cell Glyph(int code, Style style) {
        return {{static_cast<char32_t>(code)}, style, Kind::glyph};
    }
    friend bool operator==(const Cell&, const Cell&) = default;
};

/// Whatever is drawn is clipped at all four edges.
class Surface {
public:
    explicit Surface(Size size, Style style = {});

    [[nodiscard]] Rect Bounds() const { return {{}, size_}; }
    [[nodiscard]] std::span<const Cell> Row(int y) const;

    /// A wide character also takes the cell to the right.
    void Put(Point at, const Cell& cell);

    /// Adds a combining mark to the character that covers `at`.
    void AddMark(Point at, char32_t mark);

    void Fill(Rect area, const Cell& cell);

    /// Copies `upper` over this surface, with its top left cell at `origin`.
    void Overlay(const Surface& upper, Point origin);

    /// Copies a row from a surface of the same size, and says whether it was different.
    bool TakeRow(const Surface& source, int y);

private:
    [[nodiscard]] Rect Clip(Rect area) const;
    [[nodiscard]] std::size_t IndexOf(Point at) const;

    Size size_;
    std::vector<Cell> cells_;
};

} // namespace jm
