// The part of a text that its window shows: moving it, and reporting it.
#pragma once

#include "text/text_widget.h"

namespace jm {

/// Makes the row of an index the first in view.
void JmTextSetTop(JmTextWidget& text, const JmTextIndexRec& index);

/// Tells the scroll commands of a view that they have not heard of yet.
void ReportScrolling(JmTextWidget& text);

void JmTextSeeOp(JmTextWidget& text, Args args);
Obj JmTextXviewOp(JmTextWidget& text, Args args);
Obj JmTextYviewOp(JmTextWidget& text, Args args);

} // namespace jm
