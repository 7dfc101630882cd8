// Breaking the lines of a text into rows, as its options and tags ask.
#pragma once

#include "text/columns.h"
#include "text/display_line.h"
#include "text/tag.h"

#include <optional>
#include <span>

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

/// Lays out the rows of one line. It reads the line and its tags once, from the first of its rows
/// that is asked for and as far as they need them, so that a row costs no more in a long line than
/// in a short one, and is good until anything about the text changes.
class LineLayout {
public:
    LineLayout(const JmTextWidget& text, const JmTextIndexRec& inLine);

    [[nodiscard]] const JmTextLineRec* Line() const { return start_.line; }

    /// The row that starts at this byte of the line. The chunks of an unwrapped row whose tabs all
    /// align on the left of their stops are left for `Cover` to lay out.
    [[nodiscard]] JmTextDisplayLine LayoutDLine(std::size_t byteOffset) const;

    /// Lays out the chunks of a row that show the columns from `first` up to `last`, unless it
    /// holds them.
    void Cover(JmTextDisplayLine& row, Wide first, Wide last) const;

    /// The same for the chunk that shows a byte of the row.
    void CoverByte(JmTextDisplayLine& row, std::size_t byteOffset) const;

private:
    /// Characters with one appearance.
    struct Run {
        std::size_t byteOffset;
        std::string_view bytes;
        JmTextAppearance appearance;
    };

    /// Forgets the runs read so far, to read on from the one that holds a byte: it and the tags in
    /// force there are found from the place in the line that was looked for last.
    void ReadFrom(std::size_t byteOffset) const;
    /// Reads on up to the run that holds the byte before `byteOffset`.
    void ReadUpTo(std::size_t byteOffset) const;
    /// The number of the run that holds a byte, or of the last. Unless the runs read reach it,
    /// reading starts again there.
    [[nodiscard]] std::size_t RunAt(std::size_t byteOffset) const;
    /// Hands `take` the characters from `first` up to `last`, cut after each tab and where their
    /// appearance changes, for as long as it answers true.
    template <class Take>
    void Offer(std::size_t first, std::size_t last, Take take) const;
    /// The first tab at or after a byte and before `limit`; npos if there is none.
    [[nodiscard]] std::size_t NextTab(std::size_t byteOffset, std::size_t limit) const;
    [[nodiscard]] JmTextDisplayLine LayoutWhole(std::size_t byteOffset) const;
    /// The starts of the pieces of an unwrapped row, and its end, in its columns; none while a tab
    /// of the row waits for the text after it.
    [[nodiscard]] std::optional<Places> RowPlaces(std::size_t byteOffset) const;
    [[nodiscard]] const ColumnMap& Columns() const;
    [[nodiscard]] Wide ColumnOf(std::size_t byteOffset) const;
    void LayOutBytes(JmTextDisplayLine& row, const Places& places, ColumnMap::Place first,
                     std::size_t last) const;
    /// Panics unless the chunks agree with those of the whole row.
    void CheckPart(const JmTextDisplayLine& row) const;

    const JmTextWidget& text_;
    JmTextIndexRec start_;
    mutable std::vector<Run> runs_;   ///< one after the other
    mutable TagSet tags_;             ///< where the reading has come to
    mutable std::size_t segment_ = 0; ///< the first that is still to be read
    mutable std::size_t read_ = 0;    ///< bytes of the line before it
};

/// The columns of a character in its row, which shows it.
CharBox FindCharBox(const JmTextWidget& text, const JmTextDisplayLine& row,
                    const JmTextIndexRec& index);

} // namespace jm
