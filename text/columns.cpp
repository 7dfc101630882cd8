/*
 * Measures a line in pieces and keeps running totals of bytes, columns, tabs and characters at
 * their starts, so that a binary search finds a place in a long line. A change is told to
 * NoteChange before the text is altered; Edit then drops the pieces near it and leaves a gap. The
 * next call of Of has Update measure that gap alone and add up the totals again, so lookups belong
 * after Of.
 */
#include "text/columns.h"

#include "base/utf8.h"
#include "core/draw/display_encoding.h"
#include "tcl/error.h"
#include "text/btree.h"
#include "text/display_line.h"

#include <algorithm>

namespace jm {
namespace {

constexpr std::size_t pieceBytes = 512;

} // namespace

/// Cuts bytes that start and end between characters into pieces. A piece ends after a tab, where a
/// row cuts its chunks as well; it starts otherwise with a character that takes room, so that
/// drawing from there shows it whole, with its combining marks.
auto ColumnMap::MeasurePieces(const JmWindowRec& window, std::string_view bytes)
    -> std::vector<Piece> {
    std::vector<Piece> pieces;
    while (!bytes.empty()) {
        std::size_t end = 0;
        while (end < bytes.size()) {
            const std::string_view next = bytes.substr(end, DecodeChar(bytes.substr(end)).bytes);
            // A tab measures 0 here, so it still joins a full piece: 600 one-byte letters and a
            // tab give pieces of 512 and 89 bytes.
            if (end >= pieceBytes && MeasureChunk(window, next, 0).x > 0) {
                break;
            }
            end += next.size();
            if (next == "\t") {
                break;
            }
        }
        const std::string_view piece = bytes.substr(0, end);
        pieces.push_back({end, MeasureChunk(window, piece, 0).x,
                          static_cast<std::size_t>(std::ranges::count(piece, '\t')),
                          CountChars(piece)});
        bytes.remove_prefix(end);
    }
    return pieces;
}

bool ColumnMap::Update(const JmWindowRec& window, const JmTextIndexRec& inLine) {
    const JmTextLineRec& line = *inLine.line;
    // Without a gap only the size is compared, which relies on Edit having heard of each change.
    if (!gap_) {
        if (starts_.back().byteOffset != line.size) {
            Panic("ColumnMap lost track of its line");
        }
        return false;
    }
    const auto gap = pieces_.begin() + static_cast<std::ptrdiff_t>(*gap_);
    const auto bytesOf = [](auto first, auto last) {
        std::size_t bytes = 0;
        for (; first != last; ++first) {
            bytes += first->bytes;
        }
        return bytes;
    };
    const std::size_t before = bytesOf(pieces_.begin(), gap);
    const std::size_t after = bytesOf(gap, pieces_.end());
    if (before + after > line.size) {
        Panic("ColumnMap lost track of its line");
    }
    // With 512 bytes kept before the gap, 200 after it and a line now 1230 bytes long, this
    // measures from 512 up to 1030. A new map has no pieces and its gap at 0, so its whole line is
    // measured.
    const std::vector<Piece> measured = MeasurePieces(
        window, GetText({inLine.InLineAt(before), inLine.InLineAt(line.size - after)}));
    pieces_.insert(gap, measured.begin(), measured.end());
    gap_.reset();

    starts_.assign(1, {});
    charsBefore_.assign(1, 0);
    for (const Piece& piece : pieces_) {
        const Place& start = starts_.back();
        // The new place is built before push_back can move the vector; `start` must not be read
        // after that.
        starts_.push_back(
            {start.byteOffset + piece.bytes, start.x + piece.width, start.tabs + piece.tabs});
        charsBefore_.push_back(charsBefore_.back() + piece.chars);
    }
    return true;
}

std::size_t ColumnMap::CharsBefore(const JmTextIndexRec& index) const {
    // Only the bytes from the start of the piece up to the index are decoded, not the line before
    // it.
    const auto after = std::ranges::upper_bound(starts_, index.byteOffset, {}, &Place::byteOffset);
    const auto piece = static_cast<std::size_t>(after - starts_.begin()) - 1;
    return charsBefore_[piece] +
           CountChars(GetText({index.InLineAt(starts_[piece].byteOffset), index}));
}

ColumnMap::Place ColumnMap::PieceAtByte(std::size_t byteOffset) const {
    const auto after = std::ranges::upper_bound(starts_, byteOffset, {}, &Place::byteOffset);
    // At or past the end of the line this gives the last piece, not the end place, so there must
    // be a piece.
    return after == starts_.end() ? starts_.end()[-2] : after[-1];
}

std::optional<std::pair<std::size_t, std::size_t>>
ColumnMap::PieceWithTab(std::size_t byteOffset) const {
    const auto after = std::ranges::upper_bound(starts_, byteOffset, {}, &Place::byteOffset);
    if (after == starts_.end()) {
        return std::nullopt;
    }
    // A tab ends its piece, so it is never before the byte looked up in that piece. The first
    // start with a higher count follows the piece with the tab: with counts 0, 0, 1, 1, a byte in
    // the first piece gives the second.
    const auto end = std::ranges::upper_bound(starts_, after[-1].tabs, {}, &Place::tabs);
    if (end == starts_.end()) {
        return std::nullopt;
    }
    return std::pair(end[-1].byteOffset, end->byteOffset);
}

void ColumnMap::Edit(std::size_t first, std::size_t last, std::size_t size) {
    if (pieces_.empty()) {
        gap_ = 0;
        return;
    }
    // Pieces before a gap keep their places counted from the start, those after it from the end.
    // Characters decode the same this far from a change, even those that it joins or parts.
    const std::size_t fromStart = gap_.value_or(pieces_.size());
    // With pieces of 512, 512 and 200 bytes, a change to byte 600 keeps the first and third and
    // sets the gap to 1. Neither loop crosses an older gap, beyond which its offsets would be
    // wrong, so the erased stretch takes that gap in and a single one remains.
    std::size_t keptBefore = 0;
    for (std::size_t end = 0; keptBefore < fromStart; ++keptBefore) {
        end += pieces_[keptBefore].bytes;
        if (end + longestChar > first) {
            break;
        }
    }
    std::size_t keptAfter = pieces_.size();
    for (std::size_t start = size; keptAfter > std::max(gap_.value_or(0), keptBefore);
         --keptAfter) {
        start -= pieces_[keptAfter - 1].bytes;
        if (start < last + longestChar) {
            break;
        }
    }
    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(keptBefore),
                  pieces_.begin() + static_cast<std::ptrdiff_t>(keptAfter));
    gap_ = keptBefore;
}

void ColumnMap::Check(const JmWindowRec& window, const JmTextIndexRec& inLine) const {
    const JmTextLineRec& line = *inLine.line;
    ColumnMap fresh;
    fresh.Update(window, inLine);
    if (gap_ || fresh.starts_.back().byteOffset != starts_.back().byteOffset ||
        fresh.starts_.back().x != starts_.back().x ||
        fresh.starts_.back().tabs != starts_.back().tabs || fresh.Chars() != Chars()) {
        Panic("ColumnMap found a width out of date");
    }
    std::string text;
    line.AppendTo(text);
    // After edits the pieces may be cut elsewhere than in a fresh map, so each start is measured
    // from the fresh piece that holds it.
    for (std::size_t piece = 0; piece < starts_.size(); ++piece) {
        const Place& start = starts_[piece];
        const Place freshPiece = fresh.PieceAtByte(start.byteOffset);
        const std::string_view bytes = std::string_view(text).substr(
            freshPiece.byteOffset, start.byteOffset - freshPiece.byteOffset);
        if (freshPiece.x + MeasureChunk(window, bytes, 0).x != start.x ||
            CountChars(std::string_view(text).substr(0, start.byteOffset)) != charsBefore_[piece]) {
            Panic("ColumnMap found a width out of date");
        }
    }
}

ColumnMap& ColumnMaps::Of(const JmWindowRec& window, const JmTextIndexRec& inLine) {
    if (displayEncoding_ != Jm_DisplayEncodingName()) {
        displayEncoding_ = Jm_DisplayEncodingName();
        maps_.clear();
    }
    // Adding other lines does not move a map, so the reference lasts until this entry is erased.
    ColumnMap& map = maps_[inLine.line];
    // Checked when it has just changed: a check measures the whole line, and a map is looked at for
    // every tab of a row that is laid out.
    if (map.Update(window, inLine) && JmBTreeSelfCheck && checks.Due(map.Starts().size())) {
        map.Check(window, inLine);
    }
    return map;
}

void ColumnMaps::NoteChange(const TextRange& range) {
    const JmTextLineRec& line = *range.first.line;
    if (const auto map = maps_.find(&line); map != maps_.end()) {
        // The size must still be the old one here. A range that ends in a later line is cut to the
        // end of this one.
        const std::size_t last = range.last.line == &line ? range.last.byteOffset : line.size;
        map->second.Edit(range.first.byteOffset, std::min(last, line.size), line.size);
    }
    if (range.last.line == &line || maps_.empty()) {
        return;
    }
    const int first = range.first.LineNumber();
    const int last = range.last.LineNumber();
    std::erase_if(maps_, [first, last](const auto& entry) {
        const int number = JmBTreeLineIndex(*entry.first);
        return number > first && number <= last;
    });
}

} // namespace jm
