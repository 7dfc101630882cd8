#include "core/draw/border.h"

#include "core/draw/gchar.h"
#include "core/draw/paint.h"
#include "tcl/parse.h"

#include <algorithm>

namespace jm {
namespace {

/// Which of the listed elements each of the eight cells takes.
std::array<std::size_t, 8> Spread(std::size_t elements) {
    switch (elements) {
    case 1: return {};
    case 3: return {0, 1, 0, 2, 0, 1, 0, 2};
    case 6: return {0, 1, 2, 3, 4, 1, 5, 3};
    case 8: return {0, 1, 2, 3, 4, 5, 6, 7};
    default: throw Error("illegal number of box characters");
    }
}

} // namespace

JmBorderChars Jm_GetBorder(std::string_view text) {
    const auto elements = SplitList(text);
    JmBorderChars border{std::string(text)};
    std::ranges::transform(Spread(elements.size()), border.codes.begin(), [&](std::size_t index) {
        const std::string& element = elements[index];
        return element.size() == 1 ? static_cast<unsigned char>(element.front())
                                   : Jm_GetGChar(ParseGChar(element));
    });
    return border;
}

void Jm_DrawBorder(JmWindowRec& window, const JmBorderChars& border) {
    const auto [upperLeft, top, upperRight, right, lowerRight, bottom, lowerLeft, left] =
        border.codes;
    const auto [width, height] = window.size;
    if (width == 1 || height == 1) {
        FillWithGlyph(window, {{}, window.size}, width == 1 ? right : top);
        return;
    }
    const Point last{width - 1, height - 1};
    FillWithGlyph(window, {{1, 0}, {width - 2, 1}}, top);
    FillWithGlyph(window, {{1, last.y}, {width - 2, 1}}, bottom);
    FillWithGlyph(window, {{0, 1}, {1, height - 2}}, left);
    FillWithGlyph(window, {{last.x, 1}, {1, height - 2}}, right);
    FillWithGlyph(window, {{0, 0}, {1, 1}}, upperLeft);
    FillWithGlyph(window, {{last.x, 0}, {1, 1}}, upperRight);
    FillWithGlyph(window, {{0, last.y}, {1, 1}}, lowerLeft);
    FillWithGlyph(window, {last, {1, 1}}, lowerRight);
}

} // namespace jm
