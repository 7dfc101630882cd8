// Keeping the rows of a text widget in step with its text.
//
// A change discards the rows that it touches. They are laid out again when next needed, and only
// rows that are new or have moved are drawn.
#pragma once

#include "core/widget/scrolling.h"
#include "text/columns.h"
#include "text/display_line.h"
#include "text/row_starts.h"

namespace jm {

using DisplayLines = std::vector<JmTextDisplayLine>;

struct JmTextDisplayInfo {
    /// In the order of the text. Unless out of date, they are the rows of the window, at least one.
    DisplayLines lines;
    bool outOfDate = true;
    Size area{1, 1};    ///< the size of the window that they were laid out for
    int clearBelow = 0; ///< the window is blank from this row down
    int widest = 0;     ///< the length of the longest of them
    int offset = 0;     ///< columns scrolled off to the left
    int requestedOffset = 0;
    RowStarts rowStarts;
    mutable ColumnMaps columns; ///< filled as rows are laid out, which leaves the text as it is

    bool reportsDue = false;
    PerAxis<std::optional<ViewFractions>> reported;

    /// Indices for jm_textRelayout. They wait here because writing a variable can run a script.
    std::vector<std::string> relaidOut;

    [[nodiscard]] const JmTextDisplayLine& LineInRow(int row) const {
        return lines[static_cast<std::size_t>(row)];
    }
};

/// Whether the rows that are laid out and drawn are listed in jm_textRelayout and jm_textRedraw.
inline bool JmTextLayoutTrace = false;

/// The view has moved, or is to be filled anew.
void NoteViewChange(JmTextWidget& text);

/// The lines that a range touches are about to change.
void JmTextNoteChange(JmTextWidget& text, const TextRange& range);

/// The characters of a range are to be shown again as they are, as when the cursor comes or goes.
void JmTextNoteRedraw(JmTextWidget& text, const TextRange& range);

/// The characters of a range that carry the tag, or those that do not, are about to change.
void JmTextNoteTagChange(JmTextWidget& text, TextRange range, const JmTextTagRec& tag,
                         bool withTag);

/// The size or an option of the widget has changed.
void JmTextRelayoutAll(JmTextWidget& text);

/// The whole window is to be drawn again.
void JmTextExposeRows(JmTextWidget& text);

/// Lays out the rows that are missing, and scrolls back rather than leave some empty. Runs no
/// script.
void UpdateDisplayInfo(JmTextWidget& text);

/// The row of the window that holds an index, once all are laid out.
std::optional<int> FindRow(JmTextWidget& text, const JmTextIndexRec& index);

/// Adds to jm_textRelayout what has been laid out since it was last written.
void WriteRelayoutTrace(JmTextWidget& text);

/// Draws what has changed, and places the cursor.
void TextIdleRedisplay(JmTextWidget& text);

} // namespace jm
