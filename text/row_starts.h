// Counting rows up and down a text, in view or not.
#pragma once

#include "text/index.h"

#include <string_view>
#include <vector>

namespace jm {

struct JmTextWidget;

/// When a costly self check is due: each call earns `rowsPerCall` rows of layout, and a check
/// spends what it lays out. Otherwise, typing at the end of a long line in a narrow text would cost
/// the layout of the whole line at every key, exactly what the rows are kept to spare.
class SpreadCheck {
public:
    static constexpr std::size_t rowsPerCall = 32;

    [[nodiscard]] bool Due(std::size_t rows) {
        credit_ += rowsPerCall;
        if (credit_ < rows) {
            return false;
        }
        credit_ = 0;
        return true;
    }

private:
    std::size_t credit_ = 0;
};

/// Where the rows of the lines that were last asked about start. With it, a key typed at the end of
/// a long line does not cost the layout of all its rows, nor does one on the lines below it.
class RowStarts {
public:
    /// How many rows of its line there are down to the one that holds `last`.
    std::size_t CountUpTo(const JmTextWidget& text, const JmTextIndexRec& last);

    /// The byte at which one of the rows that were last counted starts.
    [[nodiscard]] std::size_t operator[](std::size_t row) const {
        return lines_.front().rows[row].start;
    }

    /// Panics unless a fresh layout starts the rows down to `last` at the same bytes. A line of
    /// more rows than `SpreadCheck` allows is checked on a share of the calls only.
    void Check(const JmTextWidget& text, const JmTextIndexRec& last);

    /// The text or the tags of a range are about to change. A range that ends on a later line
    /// stands for one that may join or remove the lines up to there.
    void NoteChange(const TextRange& range);
    void Forget() { lines_.clear(); }

    /// The lines whose rows it keeps, the last asked about first.
    [[nodiscard]] std::vector<JmTextLineRec*> Lines() const;

private:
    /// So many lines are kept: a long line above the view, and the short ones that a scroll
    /// crosses on its way there.
    static constexpr std::size_t linesKept = 8;

    struct Row {
        std::size_t start = 0;
        std::size_t basis = 0; ///< its start follows from so many bytes of the line
    };

    struct Line {
        JmTextLineRec* line = nullptr;
        std::vector<Row> rows;
    };

    std::vector<Line> lines_;
    std::string_view displayEncoding_; // under which they were measured
    SpreadCheck checks_;
};

/// The start of the highest of the `distance` rows that end with the row of `index`, which always
/// counts as one of them.
JmTextIndexRec IndexLinesAbove(JmTextWidget& text, JmTextIndexRec index, Wide distance);

/// A byte of the character before an index, which lies in the row above the one that starts there,
/// found without counting the characters before it; the index itself at the start of the text.
JmTextIndexRec ByteBefore(const JmTextIndexRec& index);

/// The start of the row that is `count` below the one starting at `index`, or of the last row.
JmTextIndexRec IndexLinesBelow(const JmTextWidget& text, JmTextIndexRec index, Wide count);

} // namespace jm
