// Reading positions as scripts write them: a base, such as "3.end" or a mark, and modifiers.
#pragma once

#include "base/plane.h"
#include "text/contents.h"

#include <functional>

namespace jm {

/// Answers "@x,y", which only the display can.
using PointResolver = std::function<JmTextIndexRec(Point)>;

JmTextIndexRec JmTextParseIndex(TextContents& text, std::string_view word,
                                const PointResolver& indexAtPoint);

} // namespace jm
