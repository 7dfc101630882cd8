// The entry as scripts see it: its options, its indices and its subcommands.

#include "tcl/parse.h"
#include "widgets/commands.h"
#include "widgets/entry.h"
#include "widgets/label_options.h"

namespace jm {
namespace {

using Rec = JmEntryRec;

// The `-show` string is stored whole, though Configured takes only its first character as the
// mask. A `-width` of zero or less leaves the width to the text.
constexpr JmOptionSpec<Rec> options[] = {
    option::attributes<Rec>,
    option::background<Rec>,
    option::bg<Rec>,
    option::fg<Rec>,
    option::foreground<Rec>,
    option::justify<Rec>,
    option::selectAttributes<Rec>,
    option::selectBackground<Rec>,
    option::selectForeground<Rec>.WithDefault("black"),
    {"-show", "show", "Show", "", field<&Rec::show>},
    option::state<Rec>,
    option::takeFocus<Rec>,
    option::textVariable<Rec>,
    {"-width", "width", "Width", "16", field<&Rec::width>},
    option::xScrollCommand<Rec>,
};

// Gives nothing for a word that is no name, so that the caller can try it as a number. Words with
// an initial `s` are kept apart because their values exist only while there is a selection;
// without one, each such word gets the selection error.
std::optional<int> NamedIndex(const Rec& entry, std::string_view word) {
    if (!word.starts_with('s')) {
        const Keyword<int> names[] = {
            {"anchor", entry.anchorIndex},
            {"end", entry.text.Length()},
            {"insert", entry.insertIndex},
        };
        return MatchKeyword(names, word);
    }
    if (!entry.selection) {
        throw Error("selection isn't in entry");
    }
    const Keyword<int> ends[] = {
        {"sel.first", entry.selection->first, 5},
        {"sel.last", entry.selection->last, 5},
    };
    return MatchKeyword(ends, word);
}

int EntryParseIndex(Rec& entry, std::string_view word) {
    if (const auto named = NamedIndex(entry, word)) {
        return *named;
    }
    const bool isColumn = word.starts_with('@');
    const auto number = TryParseInt(word.substr(isColumn ? 1 : 0));
    if (!number) {
        throw Error(R"(bad entry index "{}")", word);
    }
    if (!isColumn) {
        // Numbers out of range are no error: in a text of 10 characters, 99 means 10 and -3 means
        // 0.
        return Confine(*number, 0, entry.text.Length());
    }
    const Wide column = Confine(*number, 0, entry.window.size.width - 1);
    // Turns a window column into a text column. If the view starts at text column 12, TabOrigin is
    // -12, and `@5` asks for the character at column 17.
    return entry.text.IndexAt(Saturate(column - entry.TabOrigin()));
}

void Select(Rec& entry, std::optional<Rec::Selection> selection) {
    entry.selection = selection;
    // The view itself stays as it is, so a redraw is enough and no layout is needed.
    entry.ScheduleRedisplay();
}

void EntryExtendSelection(Rec& entry, int index) {
    // The index may lie on either side of the anchor. On the anchor itself it leaves an empty
    // selection, which still counts as present.
    const auto [first, last] = std::minmax(index, entry.anchorIndex);
    Select(entry, Rec::Selection{first, last});
}

// Moves the end nearer to the index and makes the other one the anchor. With 2 to 8 selected,
// index 3 anchors at 8 and gives 3 to 8, while index 7 anchors at 2 and gives 2 to 7. In the
// middle, here 5, the anchor stays where it was. The sums are taken in Wide so that they can't
// overflow.
void SelectionAdjust(Rec& entry, Args args) {
    const int index = EntryParseIndex(entry, args[0]);
    if (entry.selection) {
        const auto [first, last] = *entry.selection;
        if (index < (Wide{first} + last) / 2) {
            entry.anchorIndex = last;
        } else if (index > (Wide{first} + last + 1) / 2) {
            entry.anchorIndex = first;
        }
    }
    EntryExtendSelection(entry, index);
}

void SelectionClear(Rec& entry, Args /*args*/) {
    Select(entry, std::nullopt);
}

void SelectionFrom(Rec& entry, Args args) {
    // Only the anchor moves; the selection stays until `to` or `adjust` extends it, so nothing
    // needs drawing.
    entry.anchorIndex = EntryParseIndex(entry, args[0]);
}

Obj SelectionPresent(Rec& entry, Args /*args*/) {
    return entry.selection.has_value();
}

void SelectionRange(Rec& entry, Args args) {
    const Rec::Selection range{EntryParseIndex(entry, args[0]), EntryParseIndex(entry, args[1])};
    // An empty or reversed range clears the selection, and the anchor is left alone in either
    // case.
    Select(entry, range.first < range.last ? std::optional(range) : std::nullopt);
}

void SelectionTo(Rec& entry, Args args) {
    EntryExtendSelection(entry, EntryParseIndex(entry, args[0]));
}

constexpr Subcommand<Rec> selectionSubcommands[] = {
    {"adjust", 1, {1, 1}, "index", SelectionAdjust},   {"clear", 1, {0, 0}, "", SelectionClear},
    {"from", 1, {1, 1}, "index", SelectionFrom},       {"present", 1, {0, 0}, "", SelectionPresent},
    {"range", 1, {2, 2}, "start end", SelectionRange}, {"to", 1, {1, 1}, "index", SelectionTo},
};

Obj EntrySelection(Rec& entry, Args args) {
    // A bad index is reported ahead of an unknown word or a wrong number of words.
    if (args.Count() > 1 && !Abbreviates(args[0], "clear") && !Abbreviates(args[0], "present")) {
        // Called only for the error it may throw. The result is dropped, and the subcommand parses
        // the word again.
        EntryParseIndex(entry, args[1]);
    }
    return RunSubcommand(selectionSubcommands, entry, args,
                         {.missing = "select option ?index?",
                          .unknown = "bad selection option",
                          .parent = "selection"});
}

void EntryDelete(Rec& entry, Args args) {
    // Both indices are parsed before the state is looked at, so a bad one is an error in a
    // disabled entry too. With one index, a single character goes; at the end of the text the
    // range is empty and nothing happens.
    const int first = EntryParseIndex(entry, args[0]);
    const int last = args.Count() > 1 ? EntryParseIndex(entry, args[1])
                                      : Confine(Wide{first} + 1, 0, entry.text.Length());
    if (entry.state == State::normal) {
        entry.EntryDeleteText(first, last);
    }
}

Obj EntryGet(Rec& entry, Args /*args*/) {
    // The real text, even while a mask is shown in its place.
    return entry.text.Value();
}

void EntryIcursor(Rec& entry, Args args) {
    entry.insertIndex = EntryParseIndex(entry, args[0]);
    // The view does not follow the cursor. If the cursor is left of the view, Display puts it at
    // the first character shown.
    entry.ScheduleRedisplay();
}

Obj EntryIndex(Rec& entry, Args args) {
    return EntryParseIndex(entry, args[0]);
}

void EntryInsert(Rec& entry, Args args) {
    const int index = EntryParseIndex(entry, args[0]);
    // A disabled entry ignores the text without an error, but only after the index has been
    // checked.
    if (entry.state == State::normal) {
        entry.EntryInsertText(index, args[1]);
    }
}

Obj EntryXview(Rec& entry, Args args) {
    if (args.Empty()) {
        return entry.EntryViewFractions().Text();
    }
    const ViewSpan view{entry.text.Length(), entry.leftIndex, entry.window.size.width};
    const Wide index =
        args.Count() == 1 ? EntryParseIndex(entry, args[0]) : view.Target(Jm_ParseScrollArgs(args));
    // This keeps the index within the text; the layout that ViewChanged starts then pulls it back
    // further if the end would leave a gap. With 20 one-column characters in a window of 8 and the
    // cursor not at the end, `xview 18` settles at 12.
    entry.leftIndex = Confine(index, 0, view.total - 1);
    entry.ViewChanged();
    return {};
}

constexpr Subcommand<Rec> subcommands[] = {
    {"cget", 2, {1, 1}, "option", WidgetCget<Rec>},
    {"configure", 2, {0, many}, "", WidgetConfigure<Rec>},
    {"delete", 1, {1, 2}, "firstIndex ?lastIndex?", EntryDelete},
    {"get", 1, {0, 0}, "", EntryGet},
    {"icursor", 2, {1, 1}, "pos", EntryIcursor},
    {"index", 3, {1, 1}, "string", EntryIndex},
    {"insert", 3, {2, 2}, "index text", EntryInsert},
    {"selection", 2, {0, many}, "", EntrySelection},
    {"xview", 1, {0, many}, "", EntryXview},
};

} // namespace

BoundOptions JmEntryRec::Options() {
    return {options, *this, window};
}

Obj JmEntryRec::Invoke(Args args) {
    return RunSubcommand(subcommands, *this, args);
}

Obj Jm_EntryCreateCmd(JmAppInfo& app, Args args) {
    return CreateWidget<Rec>(app, args, {"Entry", wording::shouldBeWide});
}

} // namespace jm
