// Drawing in a window: its style, blanks, glyphs and the cursor.
//
// Everything is clipped at the window's edges, and nothing is drawn while it is unmapped.
#pragma once

#include "core/draw/gchar.h"
#include "core/window/window.h"

namespace jm {

/// Sets the style of whatever is drawn next.
void Jm_SetWindowAttributes(JmWindowRec& window, Style style);

void Jm_BlankToRowEnd(JmWindowRec& window, Point from);

/// Blanks the rest of that row, and every row below it.
void Jm_BlankToWindowEnd(JmWindowRec& window, Point from = {});

void FillWithGlyph(JmWindowRec& window, Rect area, int code);

/// Draws the glyph that the name stands for at present.
void DrawGChar(JmWindowRec& window, Point at, GChar name);

/// Says where the terminal's cursor shows while the window has the focus; nothing hides it.
void Jm_ShowCursor(JmWindowRec& window, std::optional<Point> at);

} // namespace jm
