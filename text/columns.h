// The columns that the characters of a line take, and where its tabs are, kept across changes, so
// that a row of an unwrapped line can be laid out in part, around what is looked at, however long
// the line is.
#pragma once

#include "text/display_line.h"
#include "text/index.h"
#include "text/row_starts.h"

#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jm {

struct JmWindowRec;

/// The widths of the characters of one line, summed over pieces of a few hundred bytes that end at
/// the latest with a tab. A tab takes no room here: where it leads is for the layout to say.
class ColumnMap {
public:
    /// The columns are those of the line before the piece, where its tabs take no room.
    using Place = jm::Place;

    /// Measures what has changed in the line of an index since it was last up to date, and gives
    /// whether there was any.
    bool Update(const JmWindowRec& window, const JmTextIndexRec& inLine);

    /// Of each piece, and the end of the line.
    [[nodiscard]] std::span<const Place> Starts() const { return starts_; }

    /// The start of the piece that holds a byte.
    [[nodiscard]] Place PieceAtByte(std::size_t byteOffset) const;

    /// The characters of the line before an index.
    [[nodiscard]] std::size_t CharsBefore(const JmTextIndexRec& index) const;

    /// The characters of the whole line.
    [[nodiscard]] std::size_t Chars() const { return charsBefore_.back(); }

    /// The first and the last byte of the first piece that holds a tab at or after a byte.
    [[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>>
    PieceWithTab(std::size_t byteOffset) const;

    /// The bytes from `first` up to `last` of the line, which is `size` bytes long, are about to
    /// be replaced.
    void Edit(std::size_t first, std::size_t last, std::size_t size);

    /// Panics unless it agrees with a fresh measurement.
    void Check(const JmWindowRec& window, const JmTextIndexRec& inLine) const;

private:
    struct Piece {
        std::size_t bytes;
        Wide width;
        std::size_t tabs;
        std::size_t chars;
    };

    static std::vector<Piece> MeasurePieces(const JmWindowRec& window, std::string_view bytes);

    std::vector<Piece> pieces_;
    std::optional<std::size_t> gap_ = 0;   ///< where pieces are missing, while out of date
    std::vector<Place> starts_;            ///< of each piece, and the end of the line
    std::vector<std::size_t> charsBefore_; ///< each of them
};

/// The maps of the lines that have been laid out.
class ColumnMaps {
public:
    /// Up to date, and under the self check at times checked once it has changed.
    ColumnMap& Of(const JmWindowRec& window, const JmTextIndexRec& inLine);

    /// The text of a range is about to change. A range that ends past the end of its first line
    /// stands for a change that moves the rest of that line elsewhere.
    void NoteChange(const TextRange& range);

    /// Keeps those of the lines of `rows` alone, once there are too many.
    template <class Rows>
    void Prune(const Rows& rows) {
        if (maps_.size() > rows.size() + 32) {
            std::unordered_map<const JmTextLineRec*, ColumnMap> kept;
            for (const auto& row : rows) {
                if (auto map = maps_.find(row.index.line); map != maps_.end()) {
                    kept.insert(maps_.extract(map));
                }
            }
            maps_ = std::move(kept);
        }
    }

    void Forget() { maps_.clear(); }

    SpreadCheck checks;

private:
    std::unordered_map<const JmTextLineRec*, ColumnMap> maps_;
    std::string_view displayEncoding_; // under which they were measured
};

} // namespace jm
