// From the cells of a text widget's window to its characters, and back.
#pragma once

#include "text/text_widget.h"

namespace jm {

/// The character shown in a cell of the window, or the nearest one.
JmTextIndexRec JmTextIndexAtPoint(JmTextWidget& text, Point cell);

/// The cells of the window that a character covers, if any.
std::optional<Rect> JmTextCharBounds(JmTextWidget& text, const JmTextIndexRec& index);

/// The cells of the row that holds an index, if that is in view; they may pass the window's sides.
std::optional<Rect> JmTextLineBounds(JmTextWidget& text, const JmTextIndexRec& index);

} // namespace jm
