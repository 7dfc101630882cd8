/*
 * Reads the words of a configure command into each slave's options, and lays out a master's slaves
 * from what is stored there. RowBuilder makes two passes: AddWindows stores cells and links the
 * windows, and ExtendSlavesAbove then searches those stored cells for slaves to stretch, so it has
 * to come second. Neither moves a window itself; both queue an arrangement on the master. Arrange
 * later computes the tracks, lets the master ask for a new size, and places the slaves only when
 * no such request was made.
 */
#include "geometry/grid.h"

#include "base/ascii.h"
#include "geometry/command_parts.h"
#include "tcl/keyword.h"

#include <map>

namespace jm {
namespace {

// The member pointer names one flag of Stickiness, so that one table serves both for reading
// letters and for writing them.
struct StickySide {
    char letter;
    Axis axis;
    bool Stickiness::*side;
};

// StickyLetters writes the letters in this order, whatever order they were given in.
constexpr StickySide stickySides[] = {
    {'n', Axis::y, &Stickiness::start},
    {'e', Axis::x, &Stickiness::end},
    {'s', Axis::y, &Stickiness::end},
    {'w', Axis::x, &Stickiness::start},
};

// Letters count in either case and may repeat, and blanks and commas between them are skipped. So
// "N, s" sets start and end on the y axis and nothing on x. An empty word sets no side, which
// leaves the slave in the middle of its cell.
PerAxis<Stickiness> ParseSticky(std::string_view word) {
    constexpr std::string_view ignored = " \t\n\r,";
    PerAxis<Stickiness> sticky;
    for (const char letter : word) {
        const auto* found = std::ranges::find_if(stickySides, [letter](const StickySide& side) {
            return letter == side.letter || letter == ToAsciiUpper(side.letter);
        });
        if (found != std::end(stickySides)) {
            sticky[found->axis].*found->side = true;
        } else if (ignored.find(letter) == std::string_view::npos) {
            throw Error(
                R"(bad stickyness value "{}": must be a string containing n, e, s, and/or w)",
                word);
        }
    }
    return sticky;
}

std::string StickyLetters(const PerAxis<Stickiness>& sticky) {
    std::string letters;
    for (const auto& [letter, axis, side] : stickySides) {
        if (sticky[axis].*side) {
            letters += letter;
        }
    }
    // The braces keep an empty value visible as a word of its own in the text that GridOptionsInfo
    // builds.
    return letters.empty() ? "{}" : letters;
}

int ParseTrack(const Obj& word, std::string_view what) {
    return ParseAtLeast(word, 0, what, "a non-negative integer");
}

int ParseSpan(const Obj& word, std::string_view what) {
    return ParseAtLeast(word, 1, what, "a positive integer");
}

enum class Switch { column, columnspan, ipadx, ipady, padx, pady, row, rowspan, sticky };

Switch ParseSwitch(std::string_view word) {
    constexpr Keyword<Switch> switches[] = {
        {"-column", Switch::column, wholeWord}, {"-columnspan", Switch::columnspan, wholeWord},
        {"-ipadx", Switch::ipadx, wholeWord},   {"-ipady", Switch::ipady, wholeWord},
        {"-padx", Switch::padx, wholeWord},     {"-pady", Switch::pady, wholeWord},
        {"-row", Switch::row, wholeWord},       {"-rowspan", Switch::rowspan, wholeWord},
        {"-sticky", Switch::sticky, wholeWord},
    };
    return ParseKeyword(
        switches, word,
        R"(unknown or ambiguous option "{}": must be -sticky, -row, -column, -rowspan, )"
        "-columnspan, -ipadx, -ipady, -padx or -pady.");
}

/// The options that a window's place in the command supplies when they are not given.
struct GivenCell {
    std::optional<int> column;
    std::optional<int> row;
    std::optional<int> columnSpan;
};

// Padding, row span and stickiness go straight into the options. Column, row and column span are
// handed back instead, because AddWindow must know whether they were given at all before it picks
// a default. When an option is repeated, the last value stands. An error can leave the options
// half changed, so callers pass a copy.
GivenCell ApplyGridOptions(GridOptions& options, Args pairs) {
    GivenCell given;
    Padding& padding = options.padding;
    ForEachOption(pairs, [&](std::string_view name, const Obj& value) {
        // The option's name without its dash. The test for an empty name matters because substr(1)
        // throws on an empty view.
        const std::string_view what = name.substr(name.empty() ? 0 : 1);
        switch (ParseSwitch(name)) {
        case Switch::column: given.column = ParseTrack(value, what); break;
        case Switch::columnspan: given.columnSpan = ParseSpan(value, what); break;
        case Switch::ipadx: padding.inner.x = ParsePad(value, what); break;
        case Switch::ipady: padding.inner.y = ParsePad(value, what); break;
        case Switch::padx: padding.outer.x = ParsePad(value, what); break;
        case Switch::pady: padding.outer.y = ParsePad(value, what); break;
        case Switch::row: given.row = ParseTrack(value, "grid"); break;
        case Switch::rowspan: options.cells.y.count = ParseSpan(value, what); break;
        case Switch::sticky: options.sticky = ParseSticky(value.Text()); break;
        }
    });
    return given;
}

// Tracks run from 0 to mostGridTracks - 1. Column 126 with a span of 3 ends at 129, which is over
// 128, and the error names 128, the last track it would cover. End() adds in Wide, so a huge span
// cannot wrap round and pass.
void CheckRange(const PerAxis<TrackRange>& cells) {
    for (const Axis axis : axes) {
        if (cells[axis].End() > mostGridTracks) {
            throw Error("{} is out of range", cells[axis].End() - 1);
        }
    }
}

/// The work of one `configure` command.
class RowBuilder {
public:
    // Counts the leading words that are windows, "-", "x" or "^"; whatever follows is read as
    // option pairs. Only a lone "-" is an item, so "-row" ends the count.
    explicit RowBuilder(Args args) : args_(args) {
        while (itemCount_ < args.Count() &&
               (LooksLikeWindow(args[itemCount_]) || args[itemCount_] == "-" ||
                LeavesGap(args[itemCount_]))) {
            ++itemCount_;
        }
    }

    void AddWindows(JmAppInfo& app);
    void ExtendSlavesAbove() const;

private:
    /// A run of "^", which lies `gap` columns to the right of a window.
    struct Carets {
        // The reference is the window before the run. In "a x ^ ^" it is a, with a gap of 1 and a
        // count of 2.
        std::shared_ptr<JmGridRec> reference;
        int gap;
        int count;
    };

    static bool LeavesGap(std::string_view item) { return item == "x" || item == "^"; }

    [[nodiscard]] int RunLength(std::size_t from, std::string_view item) const;
    void AddWindow(JmGridRec& slave, int dashes);

    Args args_;
    std::size_t itemCount_ = 0;
    int column_ = 0;
    // Holds the row chosen for new windows under each master, so windows with different parents in
    // one command get rows of their own.
    std::map<std::shared_ptr<JmGridRec>, int> newRows_; // one command fills one row of a master
    std::shared_ptr<JmGridRec> master_;                 // of the latest window
    std::vector<Carets> carets_;
};

int RowBuilder::RunLength(std::size_t from, std::string_view item) const {
    std::size_t end = from;
    while (end < itemCount_ && args_[end] == item) {
        ++end;
    }
    return Saturate(end - from);
}

// The first item is a window, so every other kind has one before it.
void RowBuilder::AddWindows(JmAppInfo& app) {
    std::shared_ptr<JmGridRec> latest;
    int gap = 0;
    for (std::size_t i = 0; i < itemCount_; ++i) {
        const std::string_view item = args_[i];
        if (LooksLikeWindow(item)) {
            latest = JmGridRec::At(app, item);
            // The dashes directly after the window are counted here, in advance, so the loop has
            // nothing more to do when it reaches them than to check what they follow.
            AddWindow(*latest, RunLength(i + 1, "-"));
            gap = 0;
        } else if (LeavesGap(item)) {
            // Only the first "^" of a run makes an entry, with the whole run as its count. The
            // others just move the gap and the column on.
            if (item == "^" && args_[i - 1] != "^") {
                carets_.push_back({latest, gap, RunLength(i, "^")});
            }
            ++gap;
            ++column_;
        } else if (LeavesGap(args_[i - 1])) {
            throw Error(R"(Invalid grid combination: "-" can't follow "{}")", args_[i - 1]);
        }
    }
}

// The options are worked out on a copy, so that a slave that is refused stays as it was.
void RowBuilder::AddWindow(JmGridRec& slave, int dashes) {
    if (slave.window.IsToplevel()) {
        throw Error(R"(can't manage "{}": it's a top-level window)", slave.window.pathName);
    }
    master_ = JmGridRec::Of(*slave.window.parent);
    GridOptions options = slave.options;
    // The same options apply to every window of the command, so they are parsed afresh for each
    // one.
    const GivenCell given = ApplyGridOptions(options, args_.Drop(itemCount_));
    auto& [columns, rows] = options.cells;

    // A given column wins, then the one the slave had before, even if it has since left the grid,
    // and last the next column of this command.
    columns.first = given.column.value_or(slave.hasCell ? columns.first : column_);
    columns.count = given.columnSpan.value_or(columns.count);
    // Dashes widen only a window that is not in the grid now, and they replace the span it had
    // earlier. Two dashes make a span of 1 + 2 = 3, or of 4 with "-columnspan 2". The sum is made
    // in Wide because the given span has not been checked yet.
    if (dashes > 0 && !slave.IsManaged()) {
        columns.count = Saturate(Wide{given.columnSpan.value_or(1)} + dashes);
    }
    if (given.row || slave.hasCell) {
        rows.first = given.row.value_or(rows.first);
    } else {
        // The first window's row is kept for the rest of the command. If that was row 2,
        // FirstFreeRow answers 3 once the window is linked, but try_emplace leaves the stored 2
        // alone and the next window lands beside the first.
        rows.first = newRows_.try_emplace(master_, master_->FirstFreeRow()).first->second;
    }
    CheckRange(options.cells);

    // Stored before Link, which can run scripts, so that those already find the new cell.
    slave.options = options;
    slave.hasCell = true;
    column_ += columns.count;
    // A slave that is already in the grid keeps its place in the master's order; a new one goes to
    // the end.
    if (slave.IsManaged()) {
        master_->Rearrange();
    } else {
        slave.Link(*master_, master_->LastSlave());
    }
}

void RowBuilder::ExtendSlavesAbove() const {
    for (const auto& [reference, gap, count] : carets_) {
        const auto [columns, rows] = reference->options.cells;
        bool found = false;
        for (JmGridRec* slave : master_->Slaves()) {
            PerAxis<TrackRange>& cells = slave->options.cells;
            // A slave matches when it starts just where the run does, spans exactly as many
            // columns and ends right above the reference's row. For "a ^" with a in column 0 of
            // row 1, a slave in column 1 of row 0 grows to cover rows 0 and 1. It then ends no
            // lower than the reference does, so the range needs no second check.
            if (cells.x.first == columns.End() + gap && cells.x.count == count &&
                cells.y.End() == rows.first) {
                ++cells.y.count;
                found = true;
            }
        }
        if (!found) {
            throw Error(R"(can't find slave to extend with "^" after {})",
                        reference->window.pathName);
        }
        master_->Rearrange();
    }
}

} // namespace

// The items follow the order of the slaves, and the places must too, since MoveAllIntoPlace pairs
// places with slaves by position.
std::vector<GridItem> JmGridRec::Items() const {
    std::vector<GridItem> items;
    for (const JmGridRec* slave : Slaves()) {
        const auto& [cells, sticky, padding] = slave->options;
        items.push_back({cells, sticky, {slave->window.requested, padding}});
    }
    return items;
}

/// What lies within the border, and within the inner padding that the master has as a slave.
PerAxis<Extent> JmGridRec::Room() const {
    PerAxis<Extent> room;
    for (const Axis axis : axes) {
        // The margin is taken off both ends: a size of 20 with a border of 1 and inner padding of
        // 2 leaves 14, starting at 3. In a very small master the length can go below 0.
        const Wide margin =
            Wide{window.BorderInset()} + (IsManaged() ? options.padding.inner[axis] : 0);
        room[axis] = {margin, window.size[axis] - 2 * margin};
    }
    return room;
}

void JmGridRec::Arrange(const Arrangement& run) {
    const auto items = Items();
    const JmGridTable table = ComputeGridLayout(items, slots);
    // The request comes before the test for being mapped, so an unmapped master still asks for its
    // size. It is arranged again when its Map event arrives.
    if (Propagate(GridTotalSize(table, window.BorderInset())) || !window.IsMapped()) {
        return;
    }
    const GridPlaces layout = PlaceInGrid(items, table, Room(), window.size);
    // Stored before the slaves move, since moving them can run scripts that ask for cells or
    // positions.
    origin = layout.origin;
    run.MoveAllIntoPlace(layout.places);
}

JmGridTable JmGridRec::SettledTable() {
    // A flushed arrangement may queue another, as Propagate does after asking for a size, so one
    // flush is not enough.
    while (arrangement_.Pending()) {
        arrangement_.Flush();
    }
    const JmGridTable table = Table();
    const PerAxis<Extent> room = Room();
    return {ShareRoom(table.x, room.x.length), ShareRoom(table.y, room.y.length)};
}

// Spans count: a slave in row 0 with a row span of 3 makes the answer 3. Without slaves it is 0.
int JmGridRec::FirstFreeRow() const {
    Wide row = 0;
    for (const JmGridRec* slave : Slaves()) {
        row = std::max(row, slave->options.cells.y.End());
    }
    return Saturate(row);
}

void GridConfigure(JmAppInfo& app, Args args) {
    // The first word has to be a window because AddWindows looks at the item before each "-" and
    // "^".
    ExpectWindow(args[0]);
    RowBuilder row(args);
    row.AddWindows(app);
    row.ExtendSlavesAbove();
}

// The text starts with a space. With default cells it begins " -column 0 -row 0 -columnspan 1
// -rowspan 1".
std::string GridOptionsInfo(const GridOptions& options) {
    const auto [columns, rows] = options.cells;
    return Format(" -column {} -row {} -columnspan {} -rowspan {} {} -sticky {}", columns.first,
                  rows.first, columns.count, rows.count, PaddingInfo(options.padding),
                  StickyLetters(options.sticky));
}

} // namespace jm
