// The listbox: a list of texts, one to a row, of which any may be selected and one is active.

#include "base/utf8.h"
#include "core/app.h"
#include "core/draw/display_encoding.h"
#include "core/draw/paint.h"
#include "core/window/size_request.h"
#include "tcl/parse.h"
#include "widgets/commands.h"
#include "widgets/index_set.h"
#include "widgets/row_widget.h"

#include <deque>
#include <map>

namespace jm {
namespace {

/// A place in an element's text: the column that its characters have taken up to a byte.
struct ColumnMark {
    int x = 0;
    std::uint32_t bytes = 0;
};

/// How far apart the marks of a long text lie, in bytes.
constexpr std::uint32_t markSpacing = 256;

struct JmListboxElement {
    std::string text;
    int width = 0;
    std::uint32_t marks = 0; ///< its entry in the listbox's table, or 0 for a short text
};

// The indices and the selection number the elements from 0, so whatever adds or removes elements
// has to move them too. ListboxInsertElements and ListboxDeleteRange do this, and they also keep
// `widths` and `marks` in step.
struct JmListboxRec final : RowWidget {
    using RowWidget::RowWidget;

    BoundOptions Options() override;
    Obj Invoke(Args args) override;
    void Configured() override;
    void Exposed() override;
    void ReportView() override { ReportChangedViews("listbox"); }
    void Display() override;
    ViewSpan View(Axis axis) override;

    [[nodiscard]] int Count() const { return Saturate(elements.size()); }
    // The map is ordered, so its last key is the greatest width and no walk over the elements is
    // needed. Widths 3, 3 and 7 give {3: 2, 7: 1} and a widest of 7; once the 7 is gone, it is 3.
    [[nodiscard]] int Widest() const { return widths.empty() ? 0 : widths.rbegin()->first; }
    [[nodiscard]] const JmListboxElement& At(int index) const {
        return elements[static_cast<std::size_t>(index)];
    }

    std::deque<JmListboxElement> elements;
    std::map<int, int> widths; ///< how many elements have each
    /// Of the long elements, so that a row cut far to the right costs what it shows. The first
    /// entry stands for none; an entry that is empty is free.
    std::vector<std::vector<ColumnMark>> marks = std::vector<std::vector<ColumnMark>>(1);
    // Entries of `marks` that deleted elements have freed. They are given out again and not
    // erased, since erasing one would shift the numbers that other elements hold.
    std::vector<std::uint32_t> unusedMarks;
    IndexSet selection;
    int selectionAnchor = 0;
    int activeIndex = 0; ///< -1, for none, once the listbox has been emptied
    int topIndex = 0;
    int visibleRows = 1;
    int xOffset = 0;
    InternedString selectMode; ///< only kept for scripts
};

using Rec = JmListboxRec;

constexpr JmOptionSpec<Rec> options[] = {
    option::activeAttributes<Rec>,
    option::activeBackground<Rec>,
    option::activeForeground<Rec>,
    option::attributes<Rec>,
    option::background<Rec>,
    option::bg<Rec>,
    option::fg<Rec>,
    option::foreground<Rec>,
    {"-height", "height", "Height", "10", field<&Rec::size, &Size::height>},
    option::rowSelectAttributes<Rec>,
    option::rowSelectBackground<Rec>,
    option::rowSelectForeground<Rec>,
    {"-selectmode", "selectMode", "SelectMode", "browse", field<&Rec::selectMode>},
    option::takeFocus<Rec>,
    {"-width", "width", "Width", "20", field<&Rec::size, &Size::width>},
    option::xScrollCommand<Rec>,
    option::yScrollCommand<Rec>,
};

/// The shortest beginning of `text` that has at least `columns`, or all of it, measured on from
/// `from`. Widths and the x offset count a character as one column, whatever its escape takes,
/// unless it is wide or combines; they do not depend on the display encoding. With `marks`, a
/// mark is left every so many bytes on the way.
ColumnMark TakeColumns(const Rec& listbox, std::string_view text, int columns, ColumnMark from = {},
                       std::vector<ColumnMark>* marks = nullptr) {
    ColumnMark taken = from;
    while (taken.bytes < text.size()) {
        const auto [code, bytes] = DecodeChar(text.substr(taken.bytes));
        const ClassedChar character = Classify(code, listbox.window.app.encoding);
        const int width = character.kind == CharClass::printable ? character.width : 1;
        // A character of no width is still taken once the columns are full, so a combining mark
        // stays with the letter before it and cannot open the cut text. A wide character may carry
        // the count past `columns`.
        if (taken.x >= columns && width > 0) {
            break;
        }
        taken = {taken.x + width, static_cast<std::uint32_t>(taken.bytes + bytes)};
        // An ASCII text of 600 bytes gets marks at 256 and 512, one of 200 bytes none. In other
        // texts a mark falls on the first character boundary at or past the spacing.
        if (marks && taken.bytes >= (marks->empty() ? 0 : marks->back().bytes) + markSpacing) {
            marks->push_back(taken);
        }
    }
    return taken;
}

/// Measures a new element, counts its width, and gives a long one its marks.
JmListboxElement ListboxMakeElement(Rec& listbox, std::string_view text) {
    std::vector<ColumnMark> marks;
    JmListboxElement element{std::string(text), TakeColumns(listbox, text, maxInt, {}, &marks).x};
    ++listbox.widths[element.width];
    if (!marks.empty()) {
        if (listbox.unusedMarks.empty()) {
            // The table starts out with the entry for short texts, so the first number given out
            // is 1 and 0 stays free to mean none.
            element.marks = static_cast<std::uint32_t>(listbox.marks.size());
            listbox.marks.push_back(std::move(marks));
        } else {
            element.marks = listbox.unusedMarks.back();
            listbox.unusedMarks.pop_back();
            listbox.marks[element.marks] = std::move(marks);
        }
    }
    return element;
}

// Takes back what ListboxMakeElement entered in the tables. The element must still be in the list
// with the width it was counted under, so the caller erases it afterwards.
void ListboxForgetElement(Rec& listbox, const JmListboxElement& element) {
    const auto tally = listbox.widths.find(element.width);
    // A width that no element has must leave the map, or Widest would go on reporting it.
    if (--tally->second == 0) {
        listbox.widths.erase(tally);
    }
    if (element.marks != 0) {
        std::vector<ColumnMark>().swap(listbox.marks[element.marks]);
        listbox.unusedMarks.push_back(element.marks);
    }
}

/// Where a row begins that the x offset cuts: measured from the last mark before it, since what
/// lies before a mark cannot end the measure.
ColumnMark ListboxCut(const Rec& listbox, const JmListboxElement& element, int columns) {
    // For a short text this is entry 0, which has no marks, so the measure starts at the
    // beginning.
    const std::vector<ColumnMark>& marks = listbox.marks[element.marks];
    // Finds the first mark at or past `columns`; the one before it lies short of them. With marks
    // at columns 256 and 512 and an offset of 300, the walk starts at 256 and covers 44 columns
    // instead of 300.
    const auto after = std::ranges::lower_bound(marks, columns, {}, &ColumnMark::x);
    return TakeColumns(listbox, element.text, columns,
                       after == marks.begin() ? ColumnMark{} : *std::prev(after));
}

void ListboxRequestSize(Rec& listbox) {
    // A size option of 0 or less asks for the room that the contents take, which is why a change
    // of the elements leads here too.
    const auto [width, height] = listbox.size;
    Jm_RequestGeometry(listbox.window, {width > 0 ? width : listbox.Widest(),
                                        height > 0 ? height : listbox.Count()});
}

void ListboxSetTop(Rec& listbox, Wide index) {
    const int top = listbox.View(Axis::y).Limit(index);
    if (std::exchange(listbox.topIndex, top) != top) {
        listbox.viewChanged.y = true;
        listbox.ScheduleReport();
    }
}

void ListboxSetXOffset(Rec& listbox, Wide offset) {
    listbox.xOffset = listbox.View(Axis::x).Limit(offset);
    // Marked without a comparison, unlike the top row: callers also come here when the widest
    // element or the window has changed, and then the view differs even at the same offset.
    listbox.viewChanged.x = true;
    listbox.ScheduleRedisplay();
}

/// In an empty listbox, -1.
int ListboxNearest(const Rec& listbox, int y) {
    // A y outside the window counts as its nearest row, and a row below the last element as that
    // element. With top 5, 10 visible rows and 8 elements, a y of 20 gives 5 + 9 = 14, then 7.
    return std::min(listbox.topIndex + Confine(y, 0, listbox.visibleRows - 1), listbox.Count() - 1);
}

void ElementsChanged(Rec& listbox) {
    // An emptied listbox has no active element, nor has it once it is filled again.
    listbox.activeIndex = std::min(listbox.activeIndex, listbox.Count() - 1);
    listbox.viewChanged.y = true;
    ListboxRequestSize(listbox);
    listbox.ScheduleRedisplay();
}

void ListboxInsertElements(Rec& listbox, int index, Args texts) {
    const int count = Saturate(texts.Count());
    const int widest = listbox.Widest();
    if (count > 0) {
        auto place = listbox.elements.insert(listbox.elements.begin() + index, texts.Count(), {});
        for (Tcl_Obj* word : texts.Words()) {
            *place++ = ListboxMakeElement(listbox, TextOf(word));
        }
    }
    listbox.selection.Inserted(index, index + count);
    // The anchor and the active index follow their elements: with two texts put in at 3, an index
    // of 3 becomes 5 and one of 2 stays. An active index of -1 stays as well.
    listbox.selectionAnchor += listbox.selectionAnchor >= index ? count : 0;
    listbox.activeIndex += listbox.activeIndex >= index ? count : 0;
    // Here the comparison is strict, so texts put in right at the top row come into view, while
    // those put in above it leave the shown elements in place.
    listbox.topIndex += listbox.topIndex > index ? count : 0;
    listbox.viewChanged.x |= listbox.Widest() != widest;
    ElementsChanged(listbox);
}

void ListboxDeleteRange(Rec& listbox, int first, int last) {
    // In an empty listbox a parsed index is 0, so `end` is 0 as well and nothing is deleted.
    const int end = std::min(last + 1, listbox.Count());
    if (first >= end) {
        return;
    }
    const int widest = listbox.Widest();
    for (int index = first; index < end; ++index) {
        ListboxForgetElement(listbox, listbox.At(index));
    }
    listbox.elements.erase(listbox.elements.begin() + first, listbox.elements.begin() + end);
    listbox.selection.Erased(first, end);

    // An index behind the range moves up by its length, one inside it lands on `first`, and one
    // before it stays. With 2 to 4 deleted, so `first` 2 and `end` 5, 7 becomes 4, 3 becomes 2 and
    // 1 stays 1.
    const auto follow = [&](int index) { return index - Confine(index - first, 0, end - first); };
    listbox.selectionAnchor = follow(listbox.selectionAnchor);
    listbox.activeIndex = follow(listbox.activeIndex);
    listbox.topIndex = listbox.View(Axis::y).Limit(follow(listbox.topIndex));
    // With a narrower widest element the offset may lie too far right, so the same value is set
    // again to be confined.
    if (listbox.Widest() != widest) {
        ListboxSetXOffset(listbox, listbox.xOffset);
    }
    ElementsChanged(listbox);
}

void ListboxSelectRange(Rec& listbox, int first, int last, bool select) {
    // The ends may come in either order. The greater one is made exclusive and held to the count,
    // so in an empty listbox the range is empty.
    listbox.selection.Assign(std::min(first, last),
                             std::min(std::max(first, last) + 1, listbox.Count()), select);
    listbox.ScheduleRedisplay();
}

/// The y of "@x,y".
std::optional<int> ParseRow(std::string_view text) {
    const std::size_t comma = text.find(',');
    // The x is not used, but it has to be an integer. The text must begin with '@', which the
    // caller has checked.
    if (comma == std::string_view::npos || !ParseCInteger(text.substr(1, comma - 1))) {
        return std::nullopt;
    }
    const auto y = ParseCInteger(text.substr(comma + 1));
    return y ? std::optional(Saturate(*y)) : std::nullopt;
}

std::optional<int> UnclampedIndex(const Rec& listbox, const Obj& word) {
    const Keyword<int> names[] = {{"active", listbox.activeIndex, 2},
                                  {"anchor", listbox.selectionAnchor, 2},
                                  {"end", listbox.Count()}};
    if (const auto index = MatchKeyword(names, word.Text())) {
        return index;
    }
    if (!word.Text().starts_with('@')) {
        return TryParseInt(word);
    }
    const auto y = ParseRow(word.Text());
    return y ? std::optional(ListboxNearest(listbox, *y)) : std::nullopt;
}

/// What the greatest index stands for.
enum class End { lastElement, size };

/// Never negative, so that in an empty listbox it names no element.
int ListboxParseIndex(const Rec& listbox, const Obj& word, End end = End::lastElement) {
    const auto index = UnclampedIndex(listbox, word);
    if (!index) {
        throw Error(R"(bad listbox index "{}":  must be active, anchor, end, @x,y, or a number)",
                    word.Text());
    }
    // With five elements, "end" stands for 5 and comes out as 4, or stays 5 with End::size, which
    // names the place after the last. A negative number becomes 0.
    return Confine(*index, 0, listbox.Count() - (end == End::size ? 0 : 1));
}

/// The elements named by the words "first ?last?".
struct Range {
    // One word names a single element. `first` may be greater than `last`: ListboxDelete and
    // ListboxGet then find nothing, while ListboxSelectRange swaps them.
    Range(Rec& owner, Args args)
        : listbox(owner), first(ListboxParseIndex(owner, args.Value(0))),
          last(args.Count() > 1 ? ListboxParseIndex(owner, args.Value(1)) : first) {}

    Rec& listbox;
    int first;
    int last;
};

void ListboxActivate(Rec& listbox, Args args) {
    listbox.activeIndex = ListboxParseIndex(listbox, args.Value(0));
    listbox.ScheduleRedisplay();
}

Obj ListboxCurselection(Rec& listbox, Args /*args*/) {
    return Obj::ListOf(listbox.selection.Members());
}

void ListboxDelete(Rec& listbox, Args args) {
    const Range range(listbox, args);
    ListboxDeleteRange(listbox, range.first, range.last);
}

Obj ListboxGet(Rec& listbox, Args args) {
    const Range range(listbox, args);
    // The parsed index is 0 even here, and At(0) would read past the end.
    if (listbox.elements.empty()) {
        return {};
    }
    // A single index gives the text itself and not a list of one: for the text `a b` a list would
    // read `{a b}`.
    if (args.Count() == 1) {
        return listbox.At(range.first).text;
    }
    Obj texts;
    for (int index = range.first; index <= range.last; ++index) {
        texts.Append(listbox.At(index).text);
    }
    return texts;
}

Obj ListboxIndex(Rec& listbox, Args args) {
    return ListboxParseIndex(listbox, args.Value(0), End::size);
}

void ListboxInsert(Rec& listbox, Args args) {
    ListboxInsertElements(listbox, ListboxParseIndex(listbox, args.Value(0), End::size),
                          args.Drop(1));
}

Obj ListboxNearestRow(Rec& listbox, Args args) {
    return ListboxNearest(listbox, ParseInt(args.Value(0)));
}

/// Moves the view as little as it can, except that a far jump centres the element.
void ListboxSee(Rec& listbox, Args args) {
    const int index = ListboxParseIndex(listbox, args.Value(0));
    const ViewSpan view = listbox.View(Axis::y);
    // How many rows the element lies outside the view, negative above it and 0 within it. In a
    // long list that shows 10 to 18, element 20 is 2 away, within a third of 9, so the top becomes
    // 12. Element 30 is 12 away, so the top becomes 30 - 4 = 26.
    const int distance = index - Confine(index, view.first, view.End() - 1);
    if (std::abs(distance) > view.length / 3) {
        ListboxSetTop(listbox, index - (view.length - 1) / 2);
    } else if (distance != 0) {
        ListboxSetTop(listbox, view.first + distance);
    }
}

void SelectionAnchor(const Range& range, Args /*args*/) {
    range.listbox.selectionAnchor = range.first;
}

Obj SelectionIncludes(const Range& range, Args /*args*/) {
    return range.listbox.selection.Contains(range.first);
}

template <bool select>
void SelectionAssign(const Range& range, Args /*args*/) {
    ListboxSelectRange(range.listbox, range.first, range.last, select);
}

constexpr Subcommand<const Range> selectionSubcommands[] = {
    {"anchor", 1, {1, 1}, "index", SelectionAnchor},
    {"clear", 1, {1, 2}, "", SelectionAssign<false>},
    {"includes", 1, {1, 1}, "index", SelectionIncludes},
    {"set", 1, {1, 2}, "", SelectionAssign<true>},
};

Obj ListboxSelection(Rec& listbox, Args args) {
    // The indices are read ahead of the subcommand's name, so a bad index is reported even if the
    // option is bad too.
    const Range range(listbox, args.Drop(1));
    return RunSubcommand(selectionSubcommands, range, args,
                         {.unknown = "bad selection option", .parent = "selection"});
}

Obj ListboxSize(Rec& listbox, Args /*args*/) {
    return listbox.Count();
}

template <Axis axis>
Obj ListboxView(Rec& listbox, Args args) {
    constexpr auto scrollTo = axis == Axis::x ? ListboxSetXOffset : ListboxSetTop;
    const ViewSpan view = listbox.View(axis);
    if (args.Empty()) {
        return view.Fractions().Text();
    }
    if (args.Count() == 1) {
        const Obj word = args.Value(0);
        scrollTo(listbox, axis == Axis::x ? ParseInt(word) : ListboxParseIndex(listbox, word));
    } else {
        const ScrollRules rules{.overlap = axis == Axis::x ? 0 : pageOverlap};
        scrollTo(listbox, view.Target(Jm_ParseScrollArgs(args), rules));
    }
    return {};
}

// The number after a name is the count of letters that tells it from the others: "see" and
// "selection" share two, so both have 3.
constexpr Subcommand<Rec> subcommands[] = {
    {"activate", 1, {1, 1}, "index", ListboxActivate},
    {"cget", 2, {1, 1}, "option", WidgetCget<Rec>},
    {"configure", 2, {0, many}, "", WidgetConfigure<Rec>},
    {"curselection", 2, {0, 0}, "", ListboxCurselection},
    {"delete", 1, {1, 2}, "firstIndex ?lastIndex?", ListboxDelete},
    {"get", 1, {1, 2}, "first ?last?", ListboxGet},
    {"index", 3, {1, 1}, "index", ListboxIndex},
    {"insert", 3, {1, many}, "index ?element element ...?", ListboxInsert},
    {"nearest", 1, {1, 1}, "y", ListboxNearestRow},
    {"see", 3, {1, 1}, "index", ListboxSee},
    {"selection", 3, {2, 3}, "option index ?index?", ListboxSelection},
    {"size", 2, {0, 0}, "", ListboxSize},
    {"xview", 1, {0, many}, "", ListboxView<Axis::x>},
    {"yview", 1, {0, many}, "", ListboxView<Axis::y>},
};

BoundOptions JmListboxRec::Options() {
    return {options, *this, window};
}

Obj JmListboxRec::Invoke(Args args) {
    return RunSubcommand(subcommands, *this, args);
}

ViewSpan JmListboxRec::View(Axis axis) {
    return axis == Axis::x ? ViewSpan{Widest(), xOffset, window.size.width}
                           : ViewSpan{Count(), topIndex, visibleRows};
}

void JmListboxRec::Configured() {
    ListboxRequestSize(*this);
    // The scroll commands are options as well, and a new one has to hear of a view that has not
    // moved.
    viewChanged = {true, true};
}

void JmListboxRec::Exposed() {
    // Has to come before ListboxSetTop, which confines the top row by this height. Setting the
    // current top and offset again fits them to the new window size.
    visibleRows = window.size.height;
    viewChanged = {true, true};
    ListboxSetTop(*this, topIndex);
    ListboxSetXOffset(*this, xOffset);
}

void JmListboxRec::Display() {
    Jm_BlankToWindowEnd(window);
    for (int row = 0; row < std::min(visibleRows, Count() - topIndex); ++row) {
        const int index = topIndex + row;
        const std::string_view text = At(index).text;
        // A row whose text ends left of the offset stays blank, as does an empty text.
        if (xOffset < At(index).width) {
            const ColumnMark cut = ListboxCut(*this, At(index), xOffset);
            Jm_SetWindowAttributes(window,
                                   RowStyle(index == activeIndex, selection.Contains(index)));
            Jm_BlankToRowEnd(window, {0, row});
            // The text may begin right of the edge: if an offset of 3 splits a wide character in
            // columns 2 and 3, the cut is at 4 and drawing starts at column 1.
            Jm_DrawString(window, text.substr(cut.bytes), {cut.x - xOffset, row},
                          {.flags = rowFlags});
        }
    }
}

} // namespace

Obj Jm_ListboxCreateCmd(JmAppInfo& app, Args args) {
    return CreateWidget<Rec>(app, args, {"Listbox"});
}

} // namespace jm
