// Breaking the lines of a text into rows, as its options and tags ask.
#pragma once

#include "text/display_line.h"
#include "text/tag.h"

namespace jm {

struct JmTextWidget;

/// The options in force at a character. All but the style count only at the start of a row.
struct JmTextAppearance {
    Style style;
    Justify justify = Justify::left;
    int lmargin1 = 0; ///< of the first row of a line
    int lmargin2 = 0; ///< of its other rows
    int rmargin = 0;
    const JmTabStops* tabs = nullptr;
    WrapMode wrap = WrapMode::character;
};

/// Lays out the rows of one line. It reads the line and its tags once, so that a row costs no more
/// in a long line than in a short one, and is good until anything about the text changes.
class LineLayout {
public:
    LineLayout(const JmTextWidget& text, const JmTextIndexRec& inLine);

    [[nodiscard]] const JmTextLineRec* Line() const { return start_.line; }

    /// The row that starts at this byte of the line.
    [[nodiscard]] JmTextDisplayLine LayoutDLine(std::size_t byteOffset) const;

private:
    /// Characters with one appearance, of which only the last can be a tab.
    struct Run {
        std::size_t byteOffset;
        std::string_view bytes;
        JmTextAppearance appearance;
    };

    const JmTextWidget& text_;
    JmTextIndexRec start_;
    std::vector<Run> runs_;
};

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
