/*
 * Translates between cells of the window and places in the text. A point is confined to the rows
 * on display and turned into an index, while an index is looked up among those rows and turned
 * into the rectangle of its character or line, or into nothing when it has no row. The horizontal
 * offset is added on the way in and subtracted on the way out.
 */
#include "text/bounds.h"

#include "text/layout.h"

#include <algorithm>

namespace jm {

JmTextIndexRec JmTextIndexAtPoint(JmTextWidget& text, Point cell) {
    // The rows are read right after this, so they must be up to date first.
    UpdateDisplayInfo(text);
    const JmTextDisplayInfo& display = text.display;
    const int row = Confine(cell.y, 0, std::ssize(display.lines) - 1);
    const int right = display.area.width - 1;
    int x = Confine(cell.x, 0, right);
    if (cell.y != row) {
        // A point above the rows counts as the left end of the first, and one below as the right
        // end of the last.
        x = cell.y < row ? 0 : right;
    }
    return IndexAtColumn(text.window, display.LineInRow(row), Saturate(Wide{x} + display.offset));
}

std::optional<Rect> JmTextCharBounds(JmTextWidget& text, const JmTextIndexRec& index) {
    const std::optional<int> row = FindRow(text, index);
    if (!row) {
        return std::nullopt;
    }
    const CharBox box = FindCharBox(text, text.display.LineInRow(*row), index);
    const Wide right = text.display.area.width;
    Wide x = Wide{box.x} - text.display.offset;
    Wide end = x + box.width;
    // The last box of a row reaches to the right edge. With a width of 80, a box at 85 becomes an
    // empty one at 80 instead of being dropped.
    if (box.endsRow) {
        x = std::min(x, right);
        end = right;
    }
    if (end <= 0 || (end > right && x >= right)) {
        return std::nullopt;
    }
    return Rect{{Saturate(x), *row}, {Saturate(std::min(end, right) - x), 1}};
}

std::optional<Rect> JmTextLineBounds(JmTextWidget& text, const JmTextIndexRec& index) {
    const std::optional<int> row = FindRow(text, index);
    if (!row) {
        return std::nullopt;
    }
    const JmTextDisplayLine& line = text.display.LineInRow(*row);
    const Wide x = line.left;
    return Rect{{Saturate(x - text.display.offset), *row}, {Saturate(line.Length() - x), 1}};
}

} // namespace jm
