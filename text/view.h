// The part of a text that its window shows: moving it, reporting it, and what lies where in it.
#pragma once

#include "text/text_widget.h"

namespace jm {

/// Makes the row of an index the first in view.
void JmTextSetTop(JmTextWidget& text, const JmTextIndexRec& index);

/// Tells the scroll commands of a view that they have not heard of yet.
void ReportScrolling(JmTextWidget& text);

/// The character shown in a cell of the window, or the nearest one.
JmTextIndexRec JmTextIndexAtPoint(JmTextWidget& text, Point cell);

/// The cells of the window that a character covers, if any.
std::optional<Rect> JmTextCharBounds(JmTextWidget& text, const JmTextIndexRec& index);

/// The cells of the row that holds an index, if that is in view; they may pass the window's sides.
std::optional<Rect> JmTextLineBounds(JmTextWidget& text, const JmTextIndexRec& index);

void JmTextSeeOp(JmTextWidget& text, Args args);
Obj JmTextXviewOp(JmTextWidget& text, Args args);
Obj JmTextYviewOp(JmTextWidget& text, Args args);

} // namespace jm
