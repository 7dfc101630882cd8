// One row of a text widget as it has been laid out: drawing it, and finding characters in it.
//
// Columns count from the left edge of the text, before any horizontal scrolling.
#pragma once

#include "core/draw/text.h"
#include "text/index.h"

#include <memory>
#include <optional>
#include <span>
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

std::size_t BytesOf(std::span<const JmTextChunk> chunks);

/// The start of a piece of a row and its column.
struct Place {
    std::size_t byteOffset = 0;
    Wide x = 0;
    std::size_t tabs = 0; ///< of its line before it
};

using Places = std::vector<Place>;

/// It holds copies, so that it outlives every change but one to the characters of its line.
///
/// A row of an unwrapped line may be laid out in part: it then knows where its pieces start, and
/// its chunks show only the columns around those that are looked at, from `chunksFrom` on.
struct JmTextDisplayLine {
    JmTextIndexRec index; ///< of its first character
    std::size_t byteCount = 0;
    std::size_t bytesTried = 0;           ///< also those that it gave back to break after a word
    int left = 0;                         ///< the column at which its first chunk starts
    int length = 0;                       ///< the column at which its last chunk ends
    std::shared_ptr<const Places> places; ///< and its end; shared by the copies
    std::size_t chunksFrom = 0;           ///< bytes of the row before its first chunk
    std::vector<JmTextChunk> chunks;      ///< never none, once laid out in the part that is shown
    std::optional<int> drawnRow;          ///< where the window shows it already

    [[nodiscard]] int Length() const { return length; }
    [[nodiscard]] std::size_t EndOffset() const { return index.byteOffset + byteCount; }

    [[nodiscard]] bool ShowsByte(std::size_t byteOffset) const {
        return byteOffset >= index.byteOffset + chunksFrom &&
               byteOffset < index.byteOffset + ChunksEnd();
    }

    /// Whether it is laid out whole, or its chunks show the columns from `first` up to `last`.
    [[nodiscard]] bool Shows(Wide first, Wide last) const {
        return !places || (!chunks.empty() && (chunksFrom == 0 || chunks.front().x <= first) &&
                           (ChunksEnd() == byteCount || chunks.back().End() >= last));
    }

    /// The bytes of the row up to the end of its last chunk.
    [[nodiscard]] std::size_t ChunksEnd() const { return chunksFrom + BytesOf(chunks); }

    [[nodiscard]] bool Holds(const JmTextIndexRec& other) const {
        return other.line == index.line && other.byteOffset >= index.byteOffset &&
               other.byteOffset < EndOffset();
    }
};

/// How many of the bytes of a chunk that starts at `x` fit before `limit`, and where they end.
Measurement MeasureChunk(const JmWindowRec& window, std::string_view bytes, int x,
                         int limit = maxInt);

/// The character under a column, or the nearest one. A row laid out in part must show the column.
JmTextIndexRec IndexAtColumn(const JmWindowRec& window, const JmTextDisplayLine& line, int x);

struct CharBox {
    int x;
    int width;
    bool endsRow;
};

/// The columns of a character that the chunks of the row hold.
CharBox FindCharBox(const JmWindowRec& window, const JmTextDisplayLine& line,
                    const JmTextIndexRec& index);

/// Draws a row over blanks in the style `blank`, with its column 0 at `origin`.
void PaintDisplayLine(JmWindowRec& window, const JmTextDisplayLine& line, Point origin,
                      Style blank);

} // namespace jm
