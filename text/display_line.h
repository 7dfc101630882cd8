// One row of a text widget as it has been laid out: drawing it, and finding characters in it.
//
// Columns count from the left edge of the text, before any horizontal scrolling.
#pragma once

#include "core/draw/text.h"
#include "text/index.h"

#include <optional>
#include <string>
#include <vector>

namespace jm {

/// Characters of a row that look alike. Their tabs take no room, but a gap may follow the last.
struct JmTextChunk {
    std::string bytes;
    Style style;
    int x = 0;
    int width = 0;

    [[nodiscard]] int End() const { return Saturate(Wide{x} + width); }
};

/// It holds copies, so that it outlives every change but one to the characters of its line.
struct JmTextDisplayLine {
    JmTextIndexRec index; ///< of its first character
    std::size_t byteCount = 0;
    std::size_t bytesTried = 0;      ///< also those that it gave back to break after a word
    std::vector<JmTextChunk> chunks; ///< never none
    std::optional<int> drawnRow;     ///< where the window shows it already

    [[nodiscard]] int Length() const { return chunks.back().End(); }
    [[nodiscard]] std::size_t EndOffset() const { return index.byteOffset + byteCount; }

    [[nodiscard]] bool Holds(const JmTextIndexRec& other) const {
        return other.line == index.line && other.byteOffset >= index.byteOffset &&
               other.byteOffset < EndOffset();
    }
};

/// How many of the bytes of a chunk that starts at `x` fit before `limit`, and where they end.
Measurement MeasureChunk(const JmWindowRec& window, std::string_view bytes, int x,
                         int limit = maxInt);

/// The character under a column, or the nearest one.
JmTextIndexRec IndexAtColumn(const JmWindowRec& window, const JmTextDisplayLine& line, int x);

struct CharBox {
    int x;
    int width;
    bool endsRow;
};

/// The columns of a character that the row holds.
CharBox FindCharBox(const JmWindowRec& window, const JmTextDisplayLine& line,
                    const JmTextIndexRec& index);

/// Draws a row over blanks in the style `blank`, with its column 0 at `origin`.
void PaintDisplayLine(JmWindowRec& window, const JmTextDisplayLine& line, Point origin,
                      Style blank);

} // namespace jm
