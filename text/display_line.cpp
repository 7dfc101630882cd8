/*
 * Turns columns into characters and back for a row that is laid out, and paints it. A lookup walks
 * the chunks to the one concerned and measures only inside that one. Offsets allow for the bytes
 * before the first chunk, so that a row laid out in part works like a whole one.
 */
#include "text/display_line.h"

#include "base/utf8.h"
#include "core/draw/paint.h"

namespace jm {
namespace {

/// The offset of the character under a column; that of the last one for any column beyond it.
std::size_t CharChunkMeasureProc(const JmWindowRec& window, const JmTextChunk& chunk, int x) {
    // The last character is left out of the measurement, so that the result never passes its
    // start: in "abc" with letters 10 wide from column 0, column 15 gives 1, and 25 or 500 gives
    // 2.
    const std::string_view bytes = chunk.bytes;
    return MeasureChunk(window, bytes.substr(0, PreviousChar(bytes, bytes.size())), chunk.x, x)
        .bytes;
}

CharBox CharChunkBoxProc(const JmWindowRec& window, const JmTextChunk& chunk, std::size_t offset) {
    const std::string_view bytes = chunk.bytes;
    const std::string_view character = FirstChars(bytes.substr(offset), 1);
    const bool isLast = offset + character.size() == bytes.size();
    const int x = MeasureChunk(window, bytes.substr(0, offset), chunk.x).x;
    // The last character reaches to the end of the chunk, which takes in the gap after a tab. In a
    // chunk 80 wide with "ab" and a tab, letters being 10 wide, the tab gets column 20 and width
    // 60.
    const int end = isLast ? chunk.End() : MeasureChunk(window, character, x).x;
    return {x, Saturate(Wide{end} - x), isLast};
}

void CharChunkDrawProc(JmWindowRec& window, const JmTextChunk& chunk, Point at) {
    std::string_view drawn = chunk.bytes;
    drawn.remove_suffix(drawn.ends_with('\n') ? 1 : 0);
    Jm_SetWindowAttributes(window, chunk.style);
    // Told that the text stays on one row, drawing stops at the edge of the window.
    Jm_DrawString(window, drawn, at, {.flags = {JM_MEASURE_NO_TABS, JM_MEASURE_NEWLINES}});
}

} // namespace

std::size_t BytesOf(std::span<const JmTextChunk> chunks) {
    std::size_t bytes = 0;
    for (const JmTextChunk& chunk : chunks) {
        bytes += chunk.bytes.size();
    }
    return bytes;
}

Measurement MeasureChunk(const JmWindowRec& window, std::string_view bytes, int x, int limit) {
    return Jm_MeasureString(window, bytes,
                            {.start = x, .limit = limit, .flags = JM_MEASURE_NO_TABS});
}

JmTextIndexRec IndexAtColumn(const JmWindowRec& window, const JmTextDisplayLine& line, int x) {
    JmTextIndexRec index = line.index.InLineAt(line.index.byteOffset + line.chunksFrom);
    auto chunk = line.chunks.begin();
    // The end of a chunk is exclusive, so column 40 belongs to the chunk after one that ends at
    // 40. There must be at least one chunk.
    for (; x >= chunk->End() && chunk + 1 != line.chunks.end(); ++chunk) {
        index.byteOffset += chunk->bytes.size();
    }
    index.byteOffset += CharChunkMeasureProc(window, *chunk, x);
    return index;
}

CharBox FindCharBox(const JmWindowRec& window, const JmTextDisplayLine& line,
                    const JmTextIndexRec& index) {
    // The index must lie in the chunks, as neither the subtraction nor the walk checks it. For a
    // row from byte 100 with 50 bytes before its chunks, byte 170 gives 20, which is byte 5 of the
    // second chunk if the first holds 15.
    std::size_t offset = index.byteOffset - line.index.byteOffset - line.chunksFrom;
    auto chunk = line.chunks.begin();
    for (; offset >= chunk->bytes.size(); ++chunk) {
        offset -= chunk->bytes.size();
    }
    CharBox box = CharChunkBoxProc(window, *chunk, offset);
    // In a row laid out in part the last chunk may stop short of the row's end, so the bytes are
    // compared too.
    box.endsRow =
        box.endsRow && chunk + 1 == line.chunks.end() && line.ChunksEnd() == line.byteCount;
    return box;
}

void PaintDisplayLine(JmWindowRec& window, const JmTextDisplayLine& line, Point origin,
                      Style blank) {
    Jm_SetWindowAttributes(window, blank);
    Jm_BlankToRowEnd(window, {0, origin.y});
    for (const JmTextChunk& chunk : line.chunks) {
        const Point at = origin + Point{chunk.x, 0};
        // With the origin at -300, a chunk at column 200 that is 50 wide ends at -50 and is
        // skipped. The sum is taken in Wide so that it can't overflow.
        if (Wide{at.x} + chunk.width > 0 && at.x <= window.size.width) {
            CharChunkDrawProc(window, chunk, at);
        }
    }
}

} // namespace jm
