/*
 * Lays out display rows: which bytes of a text line a row takes, and at which columns. LineLayout
 * reads the segments of one line on demand into runs and offers them, cut after each tab, to
 * RowBuilder, which fills a row up to its limit. A row that does not wrap can instead get a table
 * of places from the line's column map and no chunks; Cover and CoverByte then lay out just the
 * pieces asked for. Both ways must agree on the columns, which CheckPart tests.
 */
#include "text/layout.h"

#include "base/ascii.h"
#include "base/utf8.h"
#include "text/tag_search.h"
#include "text/text_widget.h"

#include <algorithm>
#include <span>

namespace jm {
namespace {

// Starts from the widget's own settings and lets the tags, in priority order, replace what they
// set, so the last tag to set an option wins. The result points at tab stops held by the widget or
// a tag and must not outlive them.
JmTextAppearance FindAppearance(const JmTextWidget& text, const TagSet& tags) {
    JmTextAppearance look{.style = text.normal, .tabs = &text.tabStops};
    look.wrap = MatchKeyword(wrapModes, text.wrap).value_or(look.wrap);
    for (const JmTextTagRec* tag : SortTagsByPriority(tags)) {
        look.style = tag->AppliedTo(look.style);
        const TagLayout& layout = tag->Layout();
        look.justify = layout.justify.ValueOr(look.justify);
        look.lmargin1 = layout.lmargin1.ValueOr(look.lmargin1);
        look.lmargin2 = layout.lmargin2.ValueOr(look.lmargin2);
        look.rmargin = layout.rmargin.ValueOr(look.rmargin);
        look.tabs = &layout.tabs.ValueOr(*look.tabs);
        look.wrap = layout.wrap.ValueOr(look.wrap);
    }
    return look;
}

void ShiftChunks(std::span<JmTextChunk> chunks, Wide distance) {
    for (JmTextChunk& chunk : chunks) {
        chunk.x = Saturate(chunk.x + distance);
    }
}

/// The column of the last "." or "," up to the end of the first number, or else of that end.
std::optional<int> FindDecimalPoint(const JmWindowRec& window, std::span<JmTextChunk> chunks) {
    std::optional<int> point;
    bool sawDigit = false;
    for (const JmTextChunk& chunk : chunks) {
        int x = chunk.x;
        for (std::string_view rest = chunk.bytes; !rest.empty() && rest != "\n";) {
            const auto [code, bytes] = DecodeChar(rest);
            if (IsAsciiDigit(code)) {
                sawDigit = true;
            } else if (code == '.' || code == ',') {
                point = x;
            } else if (sawDigit) {
                // In "1,234.5 kg" the space ends the number, and the "." has replaced the "," as
                // the point. In "42 kg" there is no point, so the answer is the column just after
                // the "2".
                return point.value_or(x);
            }
            x = MeasureChunk(window, rest.substr(0, bytes), x).x;
            rest.remove_prefix(bytes);
        }
    }
    return point;
}

/// Fills one row with chunks, from left to right.
class RowBuilder {
public:
    // Members are set in the order of their declaration, so edge_ and x_ are ready for limit_. A
    // left margin beyond the edge raises the limit: with an area 200 wide, rmargin 10 and lmargin1
    // 300, edge_ is 190 but limit_ is 300. The look is kept by reference and must outlive the
    // builder.
    RowBuilder(const JmTextWidget& text, const JmTextAppearance& look, bool startsLine)
        : window_(text.window), look_(look), edge_(Wide{text.display.area.width} - look.rmargin),
          x_(startsLine ? look.lmargin1 : look.lmargin2),
          limit_(look.wrap == WrapMode::none ? maxInt : std::max<Wide>(edge_, x_)) {}

    /// Takes as many of the characters as fit, and says whether there is room for more.
    bool Add(std::string_view offered, Style style) {
        const Measurement taken = CharSegLayoutProc(offered);
        if (taken.bytes == 0) {
            return false;
        }
        chunks_.push_back({std::string(offered.substr(0, taken.bytes)), style, x_, taken.x - x_});
        x_ = taken.x;
        // An overwide first character moves the edge for what follows, in this run or the next:
        // where runs part must not change the rows, since a tag that shows nothing parts them.
        limit_ = std::max<Wide>(limit_, x_);
        if (taken.bytes < offered.size()) {
            return false;
        }
        // Looking at the last byte is enough, since Offer cuts after each tab. Only left-justified
        // rows open gaps for tabs.
        return look_.justify != Justify::left || !offered.ends_with('\t') || StartTab();
    }

    [[nodiscard]] std::size_t BytesTaken() const { return BytesOf(chunks_); }

    // Breaking comes first, since words given back must not count when the last tab is aligned;
    // justifying comes last, since it needs the final width. At least one chunk must have been
    // taken.
    std::vector<JmTextChunk> Finish() && {
        if (look_.wrap == WrapMode::word) {
            BreakAfterWord();
        }
        AlignTabChunks();
        if (look_.justify != Justify::left) {
            // Without wrapping, the limit is no margin, so the edge serves instead. With the edge
            // at 190 and a row that ends at 100, right justification shifts by 90 and centring by
            // 45.
            const Wide spare =
                (look_.wrap == WrapMode::none ? edge_ : limit_) - chunks_.back().End();
            ShiftChunks(chunks_, look_.justify == Justify::right ? spare : spare / 2);
        }
        return std::move(chunks_);
    }

private:
    /// A tab whose gap depends on the text after it, which is still being laid out.
    struct OpenTab {
        std::size_t chunk = 0;
        TabStop stop{};
        Wide room = 0;
    };

    /// A row takes its first character however wide it is, and its newline however full it is.
    [[nodiscard]] Measurement CharSegLayoutProc(std::string_view offered) const {
        // Text after an open tab is placed before the gap exists, so the room for the gap is held
        // back: with a limit of 190 and a room of 40, the text may reach 150.
        const int limit = Saturate(limit_ - (tabs_ > 0 ? tab_.room : 0));
        Measurement taken = MeasureChunk(window_, offered, x_, limit);
        if (taken.bytes == 0 && chunks_.empty() && offered != "\n") {
            const std::string_view first = FirstChars(offered, 1);
            // Measures again with the end of the first character as the limit. An empty row would
            // leave the next one to start at the same byte.
            taken = MeasureChunk(window_, offered, x_, MeasureChunk(window_, first, x_).x);
            taken.bytes = std::max(taken.bytes, first.size());
        }
        // True only if all but the newline fits: "abc\n" with 3 bytes taken becomes 4, while with
        // 2 taken the rest is "c\n" and nothing is added.
        taken.bytes += offered.substr(taken.bytes) == "\n" ? 1 : 0;
        return taken;
    }

    // The tab before this one is aligned first, because its gap moves this one and so affects
    // which stop comes next. Returns false if the new gap would use up the rest of the row.
    bool StartTab() {
        AlignTabChunks();
        x_ = chunks_.back().End();
        const TabStop stop = FindTabStop(*look_.tabs, tabs_++, x_);
        tab_ = {chunks_.size() - 1, stop, TabAdvance(stop, x_, limit_)};
        return limit_ - x_ > tab_.room;
    }

    /// Opens the gap of the last tab.
    void AlignTabChunks() {
        if (tabs_ == 0 || tab_.chunk + 1 == chunks_.size()) {
            return;
        }
        const auto after = std::span(chunks_).subspan(tab_.chunk + 1);
        // At least 1, so that text already past the stop still stands apart. With a right-aligned
        // stop at 100 and text from 30 to 55, the gap is 45 and the text then ends at 100. Align a
        // tab only once: a second pass would add 1 more.
        const Wide gap =
            std::max<Wide>(tab_.stop.column - AlignedColumn(after, tab_.stop.alignment), 1);
        ShiftChunks(after, gap);
        chunks_[tab_.chunk].width = Saturate(chunks_[tab_.chunk].width + gap);
    }

    /// The column within the text after a tab that is to come to the stop.
    [[nodiscard]] Wide AlignedColumn(std::span<JmTextChunk> after, TabAlignment alignment) const {
        const int start = after.front().x;
        const int end = after.back().End();
        switch (alignment) {
        case TabAlignment::right: return end;
        case TabAlignment::center: return start + (end - start) / 2;
        case TabAlignment::numeric: return FindDecimalPoint(window_, after).value_or(end);
        case TabAlignment::left: break;
        }
        return start;
    }

    /// Gives back what follows the last white space, if there is any.
    void BreakAfterWord() {
        // Searches backwards; base() of a reverse iterator is the position just after what it
        // found. "the quick br" keeps "the quick ", and the next row can start at "br". A tab is
        // white space too, so the chunk of the last tab survives and tab_ stays valid. Without
        // white space the row stays broken within its word.
        for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
            const auto space =
                std::find_if(chunk->bytes.rbegin(), chunk->bytes.rend(), IsAsciiSpace);
            if (space != chunk->bytes.rend()) {
                chunk->bytes.erase(space.base(), chunk->bytes.end());
                chunk->width = MeasureChunk(window_, chunk->bytes, 0).x;
                chunks_.erase(chunk.base(), chunks_.end());
                return;
            }
        }
    }

    const JmWindowRec& window_;
    const JmTextAppearance& look_;
    Wide edge_; // of the right margin
    int x_;
    Wide limit_;
    std::vector<JmTextChunk> chunks_;
    std::size_t tabs_ = 0; // opened so far
    OpenTab tab_;          // the last of them, once there is one
};

} // namespace

LineLayout::LineLayout(const JmTextWidget& text, const JmTextIndexRec& inLine)
    : text_(text), start_(inLine.InLineAt(0)) {}

// Starts the cached runs afresh at the segment that holds the byte. The tags are looked up at the
// first byte of that segment, so toggles before it are already counted and must not be flipped
// again.
void LineLayout::ReadFrom(std::size_t byteOffset) const {
    const auto [segment, offset] = JmTextSegAtIndex(start_.InLineAt(byteOffset));
    runs_.clear();
    segment_ = segment;
    read_ = byteOffset - offset;
    tags_ = JmBTreeTagsAt(start_.InLineAt(read_));
}

// Reads whole segments and keeps read_ at the first byte not yet read. It only appends, so numbers
// of runs stay good, while references to them may not.
void LineLayout::ReadUpTo(std::size_t byteOffset) const {
    const Segments& segments = start_.line->segments;
    for (; read_ < byteOffset && segment_ < segments.size(); ++segment_) {
        const JmSegment& segment = segments[segment_];
        if (const Toggle* toggle = segment.AsToggle()) {
            FlipTag(tags_, toggle->tag);
        } else if (segment.IsChars()) {
            runs_.push_back({read_, segment.Text(), FindAppearance(text_, tags_)});
            read_ += segment.Size();
        }
    }
}

// Reading goes on if the byte lies in the runs or directly after them; otherwise it starts over,
// and earlier run numbers no longer hold. An offset past the line counts as its last byte. With
// runs from bytes 0, 10 and 25, byte 12 gives run 1.
std::size_t LineLayout::RunAt(std::size_t byteOffset) const {
    byteOffset = std::min(byteOffset, start_.line->size - 1);
    if (runs_.empty() || byteOffset < runs_.front().byteOffset || byteOffset > read_) {
        ReadFrom(byteOffset);
    }
    ReadUpTo(byteOffset + 1);
    const auto after = std::ranges::upper_bound(runs_, byteOffset, {}, &Run::byteOffset);
    return static_cast<std::size_t>(after - runs_.begin()) - 1;
}

// A row that does not wrap runs to the end of its line, so its byte count is known at once. It is
// returned without chunks, for Cover or CoverByte to fill. If RowPlaces gives nothing, the row is
// laid out whole.
JmTextDisplayLine LineLayout::LayoutDLine(std::size_t byteOffset) const {
    if (runs_[RunAt(byteOffset)].appearance.wrap == WrapMode::none) {
        if (auto places = RowPlaces(byteOffset)) {
            const std::size_t bytes = start_.line->size - byteOffset;
            return {.index = start_.InLineAt(byteOffset),
                    .byteCount = bytes,
                    .bytesTried = bytes,
                    .left = Saturate(places->front().x),
                    .length = Saturate(places->back().x),
                    .places = std::make_shared<const Places>(std::move(*places))};
        }
    }
    return LayoutWhole(byteOffset);
}

void LineLayout::Cover(JmTextDisplayLine& row, Wide first, Wide last) const {
    if (row.Shows(first, last)) {
        return;
    }
    const Places& places = *row.places;
    // The last place is not a piece but the end of the row.
    const auto pieces = places.end() - 1;
    const auto from =
        std::clamp(std::ranges::upper_bound(places, first, {}, &ColumnMap::Place::x) - 1,
                   places.begin(), pieces - 1);
    // With places at 0, 100 and 200 and the end at 300, columns 120 to 210 take the pieces from
    // 100 up to 300.
    const auto to = std::min(
        std::lower_bound(from + 1, pieces, last,
                         [](const ColumnMap::Place& place, Wide x) { return place.x < x; }),
        pieces);
    LayOutBytes(row, places, *from, to->byteOffset);
}

void LineLayout::CoverByte(JmTextDisplayLine& row, std::size_t byteOffset) const {
    if (!row.places || row.ShowsByte(byteOffset)) {
        return;
    }
    const Places& places = *row.places;
    const auto from =
        std::ranges::upper_bound(places, byteOffset, {}, &ColumnMap::Place::byteOffset) - 1;
    LayOutBytes(row, places, *from, from[1].byteOffset);
}

// The column map is asked first, so that pieces without a tab need not be searched. Within a piece
// only runs already read are searched, which is enough for Offer: its limit lies in the run that
// holds byteOffset.
std::size_t LineLayout::NextTab(std::size_t byteOffset, std::size_t limit) const {
    const ColumnMap& columns = Columns();
    for (auto piece = columns.PieceWithTab(byteOffset); piece && piece->first < limit;
         piece = columns.PieceWithTab(byteOffset)) {
        byteOffset = std::max(byteOffset, piece->first);
        const std::size_t pieceEnd = std::min(piece->second, limit);
        for (std::size_t run = RunAt(byteOffset);
             run < runs_.size() && runs_[run].byteOffset < pieceEnd; ++run) {
            const auto& [runStart, runBytes, look] = runs_[run];
            const std::string_view bytes = runBytes.substr(0, pieceEnd - runStart);
            const std::size_t from = byteOffset - std::min(byteOffset, runStart);
            if (const std::size_t tab = bytes.find('\t', from); tab != std::string::npos) {
                return runStart + tab;
            }
        }
        byteOffset = piece->second;
    }
    return std::string::npos;
}

// Hands over the bytes in order, each time of one style and with at most one tab, at the end,
// until take returns false. A run of 10 bytes with a tab at byte 4 goes as bytes 0 to 4 and then 5
// to 9.
template <class Take>
void LineLayout::Offer(std::size_t first, std::size_t last, Take take) const {
    // Read as it goes, since a row may end long before `last`.
    for (std::size_t start = first; start < last;) {
        const Run& run = runs_[RunAt(start)];
        // Taken out of the run now, since NextTab may read on and move the runs.
        const std::size_t runStart = run.byteOffset;
        const std::string_view bytes = run.bytes;
        const Style style = run.appearance.style;
        const std::size_t runEnd = std::min(runStart + bytes.size(), last);
        if (runEnd <= start) {
            return;
        }
        const std::size_t tab = NextTab(start, runEnd);
        const std::size_t end = tab == std::string::npos ? runEnd : tab + 1;
        if (!take(bytes.substr(start - runStart, end - start), style)) {
            return;
        }
        start = end;
    }
}

JmTextDisplayLine LineLayout::LayoutWhole(std::size_t byteOffset) const {
    // A copy, since reading further may move the runs.
    const JmTextAppearance look = runs_[RunAt(byteOffset)].appearance;
    RowBuilder row(text_, look, byteOffset == 0);
    Offer(byteOffset, start_.line->size,
          [&row](std::string_view bytes, Style style) { return row.Add(bytes, style); });
    // BytesTaken has to be asked before Finish gives back a partial word: bytesTried includes
    // those bytes, byteCount does not.
    JmTextDisplayLine line{.index = start_.InLineAt(byteOffset), .bytesTried = row.BytesTaken()};
    line.chunks = std::move(row).Finish();
    line.byteCount = BytesOf(line.chunks);
    line.left = line.chunks.front().x;
    line.length = line.chunks.back().End();
    return line;
}

/// A row that is never broken is as wide as its characters and the gaps of its tabs, and a tab
/// that aligns on the left of its stop knows its gap from what precedes it. The map of the line
/// then places every piece of the row without laying it out. A row that reaches far along the
/// range of a column is laid out whole, since the ends of that range break it and stack its pieces.
std::optional<Places> LineLayout::RowPlaces(std::size_t byteOffset) const {
    const JmTextAppearance look = runs_[RunAt(byteOffset)].appearance;
    const std::span<const ColumnMap::Place> starts = Columns().Starts();
    auto piece =
        std::ranges::upper_bound(starts, byteOffset, {}, &ColumnMap::Place::byteOffset) - 1;
    Wide x = byteOffset == 0 ? look.lmargin1 : look.lmargin2;
    Places places{{byteOffset, x}};
    Wide within = ColumnOf(byteOffset) - piece->x;
    std::size_t tabs = 0;
    for (; piece + 1 != starts.end(); ++piece, within = 0) {
        x += piece[1].x - piece->x - within;
        // The columns of the map leave out the gaps of tabs, so they are added here by the same
        // rule as in AlignTabChunks: from column 30 to a stop at 100 the gap is 70, and at or past
        // the stop it is 1. A higher tab count at the next place means that a tab ended this
        // piece.
        if (piece[1].tabs > piece->tabs && look.justify == Justify::left) {
            const TabStop stop = FindTabStop(*look.tabs, tabs++, x);
            if (stop.alignment != TabAlignment::left) {
                return std::nullopt;
            }
            x += std::max<Wide>(stop.column - x, 1);
        }
        places.push_back({piece[1].byteOffset, x});
    }
    const auto far = [](Wide column) { return column < -maxInt / 2 || column > maxInt / 2; };
    if (far(x)) {
        return std::nullopt;
    }
    if (look.justify != Justify::left) {
        // Has to match the edge that RowBuilder uses for unwrapped rows. It is negative for a row
        // wider than the area.
        const Wide spare = Wide{text_.display.area.width} - look.rmargin - x;
        const Wide shift = look.justify == Justify::right ? spare : spare / 2;
        for (ColumnMap::Place& place : places) {
            place.x += shift;
        }
    }
    if (far(places.front().x) || far(places.back().x)) {
        return std::nullopt;
    }
    return places;
}

const ColumnMap& LineLayout::Columns() const {
    return text_.display.columns.Of(text_.window, start_);
}

// Starts from the map's piece and measures only what follows, run by run: if the piece begins at
// byte 1000 and column 7000, byte 1010 needs ten bytes measured. Gaps of tabs are not included.
Wide LineLayout::ColumnOf(std::size_t byteOffset) const {
    const ColumnMap::Place piece = Columns().PieceAtByte(byteOffset);
    Wide x = piece.x;
    std::size_t run = RunAt(piece.byteOffset);
    ReadUpTo(byteOffset);
    for (; run < runs_.size() && runs_[run].byteOffset < byteOffset; ++run) {
        const auto& [runStart, bytes, look] = runs_[run];
        const std::size_t from = std::max(runStart, piece.byteOffset) - runStart;
        x += MeasureChunk(text_.window, bytes.substr(from, byteOffset - runStart - from), 0).x;
    }
    return x;
}

void LineLayout::LayOutBytes(JmTextDisplayLine& row, const Places& places, ColumnMap::Place first,
                             std::size_t last) const {
    row.chunks.clear();
    row.chunksFrom = first.byteOffset - row.index.byteOffset;
    std::size_t byteOffset = first.byteOffset;
    int x = Saturate(first.x);
    Offer(first.byteOffset, last, [&](std::string_view bytes, Style style) {
        // Advanced first, so that after a tab it is the byte where the next piece starts.
        byteOffset += bytes.size();
        // A tab ends a piece, and the gap after it reaches the start of the next.
        const int end = bytes.ends_with('\t')
                            ? Saturate(std::ranges::lower_bound(places, byteOffset, {},
                                                                &ColumnMap::Place::byteOffset)
                                           ->x)
                            : MeasureChunk(text_.window, bytes, x).x;
        row.chunks.push_back({std::string(bytes), style, x, end - x});
        x = end;
        return true;
    });
    if (JmBTreeSelfCheck && text_.display.columns.checks.Due(places.size())) {
        CheckPart(row);
    }
}

// Lays out the whole row for comparison. A part may begin inside a chunk of the whole row, so its
// column must equal that of the chunk plus the width of the bytes between: for offset 12 in a
// chunk that starts at 10, two bytes are measured.
void LineLayout::CheckPart(const JmTextDisplayLine& row) const {
    const auto fail = [] { Panic("LineLayout laid out part of a row out of place"); };
    const JmTextDisplayLine whole = LayoutWhole(row.index.byteOffset);
    if (whole.left != row.left || whole.length != row.length || whole.byteCount != row.byteCount) {
        fail();
    }
    std::size_t start = 0;
    auto chunk = whole.chunks.begin();
    std::size_t offset = row.chunksFrom;
    for (const JmTextChunk& part : row.chunks) {
        for (; offset >= start + chunk->bytes.size(); ++chunk) {
            start += chunk->bytes.size();
        }
        const std::string_view bytes = chunk->bytes;
        if (part.style != chunk->style ||
            bytes.substr(offset - start, part.bytes.size()) != part.bytes ||
            part.x != MeasureChunk(text_.window, bytes.substr(0, offset - start), chunk->x).x) {
            fail();
        }
        offset += part.bytes.size();
    }
}

// A missing piece is laid out in a copy, which shares the places and leaves the caller's row as it
// was. The index must be in the same line as the row, since the layout is made from it.
CharBox FindCharBox(const JmTextWidget& text, const JmTextDisplayLine& row,
                    const JmTextIndexRec& index) {
    if (!row.places || row.ShowsByte(index.byteOffset)) {
        return FindCharBox(text.window, row, index);
    }
    JmTextDisplayLine part = row;
    part.chunks.clear();
    LineLayout(text, index).CoverByte(part, index.byteOffset);
    return FindCharBox(text.window, part, index);
}

} // namespace jm
