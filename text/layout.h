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

} // namespace jm
