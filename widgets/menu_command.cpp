// The menu as scripts see it: its options, its indices and its subcommands.

#include "base/ascii.h"
#include "tcl/parse.h"
#include "widgets/commands.h"
#include "widgets/label_options.h"
#include "widgets/menu.h"

namespace jm {
namespace {

using Rec = JmMenuRec;

// The row for -disabledbackground is written out because its class is Foreground; the shared
// `disabledBackground` row has DisabledBackground there and is otherwise the same.
constexpr JmOptionSpec<Rec> options[] = {
    option::activeAttributes<Rec>,
    option::activeBackground<Rec>,
    option::activeForeground<Rec>,
    option::attributes<Rec>,
    option::background<Rec>,
    option::bg<Rec>,
    option::border<Rec>,
    option::disabledAttributes<Rec>,
    {"-disabledbackground", "disabledBackground", "Foreground", "black",
     field<&Rec::disabled, &Style::background>},
    option::disabledForeground<Rec>,
    option::fg<Rec>,
    option::foreground<Rec>,
    {"-postcommand", "postCommand", "Command", "", field<&Rec::postCommand>},
    option::selectColor<Rec>,
    option::takeFocus<Rec>.WithDefault("0"),
    option::underlineAttributes<Rec>,
    option::underlineForeground<Rec>,
};

/// Empty for "none".
using MenuIndex = std::optional<std::size_t>;

/// What "end" and a number that is too great stand for.
enum class End { lastEntry, pastLastEntry };

/// The position if it is below `count`.
MenuIndex IndexBelow(Wide position, Wide count) {
    return position >= 0 && position < count ? MenuIndex(position) : std::nullopt;
}

MenuIndex ParseMenuIndex(const Rec& menu, std::string_view word, End end = End::lastEntry) {
    const auto& entries = menu.entries;
    const Wide count = std::ssize(entries);
    // Counts the positions that may be named: with End::pastLastEntry there is one more, behind
    // the last entry, where an insertion can go.
    const Wide places = count + (end == End::pastLastEntry ? 1 : 0);
    if (word == "active") {
        // With no active entry the search ends at `count`, which is out of range and so becomes
        // "none".
        return IndexBelow(std::ranges::find(entries, menu.activeEntry) - entries.begin(), count);
    }
    if (word == "last" || word == "end") {
        // In an empty menu this is -1, and so "none", unless the place past the last entry counts:
        // then it is 0.
        return IndexBelow(places - 1, places);
    }
    if (word == "none") {
        return std::nullopt;
    }
    if (word.starts_with('@')) {
        if (const auto y = TryParseInt(word.substr(1))) {
            // Rows are counted from below the top border: with an inset of 1, "@3" is entry 2. A
            // row on the border or past the last entry is "none".
            return IndexBelow(Wide{*y} - menu.window.BorderInset(), count);
        }
    } else if (!word.empty() && IsAsciiDigit(static_cast<char32_t>(word.front()))) {
        if (const auto number = TryParseInt(word)) {
            // With four entries, "9" gives 3, or 4 when inserting. A word such as "3rd", which
            // starts with a digit but is no number, goes on to the labels.
            return IndexBelow(std::min<Wide>(*number, places - 1), places);
        }
    }
    // The word is a pattern in the manner of Tcl's `string match`, and the first entry whose label
    // fits is taken; entries without a label are passed over. Since the keywords come first, a
    // label that reads "last" needs a pattern such as "las?".
    const auto matches = [pattern = std::string(word)](const Rec::Entry& entry) {
        return entry->label && Tcl_StringMatch(entry->label->c_str(), pattern.c_str()) != 0;
    };
    if (const auto index =
            IndexBelow(std::ranges::find_if(entries, matches) - entries.begin(), count)) {
        return index;
    }
    // A word that fits nothing is an error, unlike "none", which callers get as an empty index.
    throw Error(R"(bad menu entry index "{}")", word);
}

// Returns a shared pointer of the caller's own, so the entry outlives a script that deletes it
// from the menu. It is null for "none".
Rec::Entry EntryAt(const Rec& menu, std::string_view word) {
    const MenuIndex index = ParseMenuIndex(menu, word);
    return index ? menu.entries[*index] : nullptr;
}

void MenuActivate(Rec& menu, Args args) {
    const auto entry = EntryAt(menu, args[0]);
    const bool usable =
        entry && entry->type != MenuEntryType::separator && entry->state != State::disabled;
    // Naming a separator, a disabled entry or "none" is no error: it takes the active state from
    // the entry that has it.
    menu.Activate(usable ? entry : nullptr);
}

void MenuAdd(Rec& menu, Args args) {
    menu.InsertEntry(menu.entries.size(), ParseMenuEntryType(args[0]), args.Drop(1));
}

void MenuDelete(Rec& menu, Args args) {
    const MenuIndex first = ParseMenuIndex(menu, args[0]);
    const MenuIndex last = args.Count() > 1 ? ParseMenuIndex(menu, args[1]) : first;
    // If either end is "none", or the first lies behind the last, nothing is deleted.
    if (first && last && *first <= *last) {
        menu.DeleteEntries(*first, *last);
    }
}

Obj MenuEntrycget(Rec& menu, Args args) {
    const auto entry = EntryAt(menu, args[0]);
    return entry ? entry->Options(menu.window).Jm_ReportOptionValue(args[1]) : Obj();
}

Obj MenuEntryconfigure(Rec& menu, Args args) {
    const auto entry = EntryAt(menu, args[0]);
    if (!entry) {
        return {};
    }
    const Args rest = args.Drop(1);
    // With no word after the index the options are described, with one word that option is; from
    // two words on they are taken as settings.
    if (rest.Count() < 2) {
        return entry->Options(menu.window).Jm_DescribeOptions(rest);
    }
    menu.ConfigureEntry(entry, rest);
    return {};
}

Obj MenuIndexOf(Rec& menu, Args args) {
    const MenuIndex index = ParseMenuIndex(menu, args[0]);
    return index ? Obj(*index) : Obj("none");
}

void MenuInsert(Rec& menu, Args args) {
    const MenuIndex index = ParseMenuIndex(menu, args[0], End::pastLastEntry);
    // An insertion needs a place, so here "none" is refused, as is "active" when no entry is
    // active.
    if (!index) {
        throw Error(R"(bad index "{}")", args[0]);
    }
    menu.InsertEntry(*index, ParseMenuEntryType(args[1]), args.Drop(2));
}

Obj MenuInvoke(Rec& menu, Args args) {
    return menu.InvokeEntry(EntryAt(menu, args[0]));
}

void MenuPost(Rec& menu, Args args) {
    menu.Post({ParseInt(args.Value(0)), ParseInt(args.Value(1))});
}

void MenuPostcascade(Rec& menu, Args args) {
    menu.PostCascade(EntryAt(menu, args[0]));
}

Obj MenuType(Rec& menu, Args args) {
    const auto entry = EntryAt(menu, args[0]);
    return entry ? MenuEntryTypeName(entry->type) : "";
}

void MenuUnpost(Rec& menu, Args /*args*/) {
    menu.Unpost();
}

Obj MenuYposition(Rec& menu, Args args) {
    const auto entry = EntryAt(menu, args[0]);
    // With no entry the answer is 0, the same as for the first row.
    return entry ? entry->row : 0;
}

// The numbers tell how many letters set a name apart: "entrycget" and "entryconfigure" share six,
// so both have 7. "post" is the beginning of "postcascade", so no abbreviation could single it out
// and it has `wholeWord`.
constexpr Subcommand<Rec> subcommands[] = {
    {"activate", 2, {1, 1}, "index", MenuActivate},
    {"add", 2, {1, many}, "type ?options?", MenuAdd},
    {"cget", 2, {1, 1}, "option", WidgetCget<Rec>},
    {"configure", 2, {0, many}, "", WidgetConfigure<Rec>},
    {"delete", 1, {1, 2}, "first ?last?", MenuDelete},
    {"entrycget", 7, {2, 2}, "index option", MenuEntrycget},
    {"entryconfigure", 7, {1, many}, "index ?option value ...?", MenuEntryconfigure},
    {"index", 3, {1, 1}, "string", MenuIndexOf},
    {"insert", 3, {2, many}, "index type ?options?", MenuInsert},
    {"invoke", 3, {1, 1}, "index", MenuInvoke},
    {"post", wholeWord, {2, 2}, "x y", MenuPost},
    {"postcascade", 5, {1, 1}, "index", MenuPostcascade},
    {"type", 1, {1, 1}, "index", MenuType},
    {"unpost", 1, {0, 0}, "", MenuUnpost},
    {"yposition", 1, {1, 1}, "index", MenuYposition},
};

} // namespace

BoundOptions JmMenuRec::Options() {
    return {options, *this, window};
}

Obj JmMenuRec::Invoke(Args args) {
    return RunSubcommand(subcommands, *this, args);
}

Obj Jm_MenuCreateCmd(JmAppInfo& app, Args args) {
    return CreateWidget<Rec>(app, args, {.name = "Menu", .kind = WindowKind::toplevel});
}

} // namespace jm
