/*
 * Holds a string with a table of the byte offset and column at which its characters start. Lookups
 * extend the table one character at a time, as far as they need, and edits cut it back to the
 * first place that may have changed. The table keeps at least its first entry, from which
 * measuring can always resume. With a mask, a second string holds one copy of it for each
 * character.
 */
#include "widgets/entry_text.h"

#include "base/utf8.h"
#include "core/draw/display_encoding.h"
#include "core/draw/text.h"

#include <algorithm>
#include <utility>

namespace jm {

void EntryText::Assign(std::string value) {
    value_ = std::move(value);
    length_ = Saturate(CountChars(value_));
    ChangedFrom(0);
}

void EntryText::Replace(int first, int last, std::string_view text) {
    // Pieces of one character, such as two surrogates, may come to meet at either end. So the
    // neighbours that could be such pieces are counted again.
    constexpr int neighbours = 5;
    const int before = std::max(first - neighbours, 0);
    const int after = Confine(Wide{last} + neighbours, 0, length_);
    const std::size_t head = StartOf(before).offset;
    // Counted from the end of the string, so it marks the same place after the replacement has
    // changed the size.
    const std::size_t tail = value_.size() - StartOf(after).offset;

    const std::size_t offset = StartOf(first).offset;
    value_.replace(offset, StartOf(last).offset - offset, text);
    const auto changed = std::string_view(value_).substr(head, value_.size() - head - tail);
    // With 20 characters, putting 3 in place of 8 to 10 recounts 3 to 15: the 12 there become 13,
    // and the length 21.
    length_ = Saturate(Wide{length_} - (after - before) + Saturate(CountChars(changed)));
    ChangedFrom(before);
}

void EntryText::SetMask(std::string_view mask) {
    if (mask != mask_) {
        mask_ = mask;
        // ChangedFrom only appends or trims, so copies of the old mask would otherwise remain.
        masked_.clear();
        ChangedFrom(0);
    }
}

std::string_view EntryText::ShownFrom(int index) {
    if (mask_.empty()) {
        return std::string_view(value_).substr(StartOf(index).offset);
    }
    return std::string_view(masked_).substr(static_cast<std::size_t>(index) * mask_.size());
}

int EntryText::IndexAt(int column) {
    ForgetStaleColumns();
    while (starts_.back().column <= column && starts_.back().offset < value_.size()) {
        MeasureNext();
    }
    // With starts at columns 0, 1, 3 and 4, column 2 finds the 3 at position 2 and gives index 1.
    // A negative column gives -1, which is raised to 0.
    const auto past = std::ranges::upper_bound(starts_, column, {}, &Start::column);
    return Confine(past - starts_.begin() - 1, 0, length_);
}

int EntryText::WidthUpTo(int limit) {
    return ColumnOf(Confine(Wide{IndexAt(limit)} + 1, 0, length_));
}

EntryText::Start EntryText::StartOf(int index) {
    ForgetStaleColumns();
    while (std::ssize(starts_) <= index) {
        MeasureNext();
    }
    return starts_[static_cast<std::size_t>(index)];
}

void EntryText::MeasureNext() {
    const auto [offset, column] = starts_.back();
    const std::string_view character = FirstChars(std::string_view(value_).substr(offset), 1);
    // The starting column matters because the width of a tab depends on it.
    const Measurement shown = Jm_MeasureString(encoding_, mask_.empty() ? character : mask_,
                                               {.start = column, .flags = JM_MEASURE_NEWLINES});
    starts_.push_back({offset + character.size(), shown.x});
}

void EntryText::ForgetStaleColumns() {
    const std::string_view current = Jm_DisplayEncodingName();
    if (std::exchange(displayEncoding_, current) != current) {
        starts_.resize(1);
    }
}

void EntryText::ChangedFrom(int index) {
    // The start of `index` itself lies before the change and stays valid. The masked text below
    // follows `length_`, which must therefore be up to date before this call.
    starts_.resize(std::min(starts_.size(), static_cast<std::size_t>(index) + 1));
    const std::size_t bytes = static_cast<std::size_t>(length_) * mask_.size();
    while (masked_.size() < bytes) {
        masked_ += mask_;
    }
    masked_.resize(bytes);
}

} // namespace jm
