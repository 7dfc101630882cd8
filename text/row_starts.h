// Counting rows up and down a text, in view or not.
#pragma once

#include "text/index.h"

#include <string_view>
#include <vector>

namespace jm {

struct JmTextWidget;

/// Where the rows of the line that was last asked about start. With it, a key typed at the end of a
/// long line does not cost the layout of all its rows.
class RowStarts {
public:
    /// How many rows of its line there are down to the one that holds `last`.
    std::size_t CountUpTo(const JmTextWidget& text, const JmTextIndexRec& last);

    /// The byte at which one of the rows that were counted starts.
    [[nodiscard]] std::size_t operator[](std::size_t row) const { return rows_[row].start; }

    /// Panics unless a fresh layout starts the rows down to `last` at the same bytes.
    void Check(const JmTextWidget& text, const JmTextIndexRec& last) const;

    /// The text is about to change, from this index on.
    void ForgetFrom(const JmTextIndexRec& index);
    void Forget() { line_ = nullptr; }

private:
    struct Row {
        std::size_t start = 0;
        std::size_t basis = 0; ///< its start follows from so many bytes of the line
    };

    const JmTextLineRec* line_ = nullptr;
    std::string_view displayEncoding_; // under which they were measured
    std::vector<Row> rows_;
};

/// The start of the highest of the `distance` rows that end with the row of `index`, which always
/// counts as one of them.
JmTextIndexRec IndexLinesAbove(JmTextWidget& text, JmTextIndexRec index, Wide distance);

/// The start of the row that is `count` below the one starting at `index`, or of the last row.
JmTextIndexRec IndexLinesBelow(const JmTextWidget& text, JmTextIndexRec index, Wide count);

} // namespace jm
