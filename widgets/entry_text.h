// The text of an entry, addressed by character and by column.
#pragma once

#include "terminal/encoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace jm {

/// Measures no further than it is asked to, and after an edit only from there on, so that a key
/// costs the same however long the text is. Indices lie from 0 to Length.
class EntryText {
public:
    explicit EntryText(const TerminalEncoding& encoding) : encoding_(encoding) {}

    [[nodiscard]] const std::string& Value() const { return value_; }
    [[nodiscard]] int Length() const { return length_; }

    void Assign(std::string value);

    /// Puts `text` in place of the characters from `first` up to `last`.
    void Replace(int first, int last, std::string_view text);

    /// Shows this character for each of the text; the empty one shows the text itself.
    void SetMask(std::string_view mask);

    /// What is shown from this character on.
    std::string_view ShownFrom(int index);

    /// The column at which this character starts, when the first starts at 0.
    int ColumnOf(int index) { return StartOf(index).column; }

    /// The number of characters that end at or before this column.
    int IndexAt(int column);

    /// The width of the whole text if that is at most `limit`, and else a number above `limit`.
    int WidthUpTo(int limit);

private:
    struct Start {
        std::size_t offset = 0;
        int column = 0;
    };

    Start StartOf(int index);
    void MeasureNext();
    void ForgetStaleColumns();
    void ChangedFrom(int index);

    const TerminalEncoding& encoding_;
    std::string value_;
    int length_ = 0;
    std::string mask_;
    std::string masked_;
    std::vector<Start> starts_{1};     // of the characters measured so far, and of the next
    std::string_view displayEncoding_; // under which they were measured
};

} // namespace jm
