#include "core/draw/paint.h"

#include "core/app.h"

namespace jm {
namespace {

void Fill(JmWindowRec& window, Rect area, const Cell& cell) {
    if (window.surface) {
        window.surface->Fill(area, cell);
    }
}

} // namespace

void Jm_SetWindowAttributes(JmWindowRec& window, Style style) {
    window.style = style;
    if (window.app.flags.Has({JM_APP_COLOR, JM_APP_REVERSE_KLUDGE}) &&
        style.attributes.Has(Attribute::reverse)) {
        style.attributes.Clear(Attribute::reverse);
        std::swap(style.foreground, style.background);
    }
    window.pen = style;
}

void Jm_BlankToRowEnd(JmWindowRec& window, Point from) {
    Fill(window, {{std::max(from.x, 0), from.y}, {window.size.width, 1}}, Cell::Blank(window.pen));
}

void Jm_BlankToWindowEnd(JmWindowRec& window, Point from) {
    Jm_BlankToRowEnd(window, from);
    Fill(window, {{0, Confine(Wide{from.y} + 1, 0, maxInt)}, window.size}, Cell::Blank(window.pen));
}

void FillWithGlyph(JmWindowRec& window, Rect area, int code) {
    Fill(window, area, Cell::Glyph(code, window.pen));
}

void DrawGChar(JmWindowRec& window, Point at, GChar name) {
    FillWithGlyph(window, {at, {1, 1}}, Jm_GetGChar(name));
}

void Jm_ShowCursor(JmWindowRec& window, std::optional<Point> at) {
    window.flags.Set(JM_WIN_CURSOR, at && Rect{{}, window.size}.Contains(*at));
    window.cursor = at.value_or(Point{});
}

} // namespace jm
