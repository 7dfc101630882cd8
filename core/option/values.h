// The small values that options share, with their parsers, which throw, and their printers.
#pragma once

#include "base/plane.h"
#include "tcl/obj.h"
#include "terminal/style.h"

#include <string_view>

namespace jm {

Color Jm_ParseColor(std::string_view text);
std::string_view Jm_ColorName(Color color);

Attributes Jm_ParseAttributes(std::string_view text);
Obj Jm_AttributesString(Attributes attributes);

enum class Anchor { n, ne, e, se, s, sw, w, nw, center };

Anchor Jm_ParseAnchor(std::string_view text);
std::string_view Jm_AnchorName(Anchor anchor);

/// Where something lies along one axis.
enum class Alignment { start, middle, end };

Alignment AlignmentOf(Anchor anchor, Axis axis);

/// How much of the `spare` room comes before a thing so aligned; a half is truncated toward zero.
constexpr Wide AlignedOffset(Alignment alignment, Wide spare) {
    if (alignment == Alignment::start) {
        return 0;
    }
    return alignment == Alignment::middle ? spare / 2 : spare;
}

enum class Justify { left, right, center, fill };

Justify Jm_GetJustify(std::string_view text);
std::string_view Jm_JustifyName(Justify justify);

/// "fill" counts as "center".
Alignment AlignmentOf(Justify justify);

/// A number of cells: an integer that is not negative.
int Jm_GetCoord(const Obj& word);

} // namespace jm
