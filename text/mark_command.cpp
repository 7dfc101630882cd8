// The subcommand mark.

#include "tcl/keyword.h"
#include "text/btree_edit.h"
#include "text/text_widget.h"

namespace jm {
namespace {

constexpr Keyword<Gravity> gravities[] = {{"left", Gravity::left}, {"right", Gravity::right}};

// The insert mark is kept in front of the end of the text, and the characters it leaves and enters
// are both redrawn. Its old place has to be read before `MoveMark`, after which it could no longer
// be found.
void JmTextPlaceMark(JmTextWidget& text, Mark& mark, JmTextIndexRec index) {
    if (&mark == &text.insertMark) {
        index = BeforeEnd(index);
        JmTextNoteRedraw(text, CharAt(JmTextMarkIndex(text.tree, mark)));
        JmTextNoteRedraw(text, CharAt(index));
    }
    MoveMark(mark, index);
}

Obj MarkGravity(JmTextWidget& text, Args args) {
    const auto entry = text.marks.find(args[0]);
    if (entry == text.marks.end()) {
        throw Error(R"(there is no mark named "{}")", args[0]);
    }
    Mark& mark = entry->second;
    if (args.Count() == 1) {
        return KeywordName(gravities, mark.gravity);
    }
    mark.gravity =
        ParseKeyword(gravities, args[1], R"(bad mark gravity "{}": must be left or right)");
    // The index stays the same, so the mark goes straight to `MoveMark` and nothing is redrawn.
    MoveMark(mark, JmTextMarkIndex(text.tree, mark));
    return {};
}

Obj MarkNames(JmTextWidget& text, Args /*args*/) {
    Obj names;
    for (const auto& [name, mark] : text.marks) {
        names.Append(name);
    }
    return names;
}

void MarkSet(JmTextWidget& text, Args args) {
    // Found before the mark is looked up: `text.marks[...]` adds an entry for a new name, and an
    // index that throws must not leave one behind.
    const JmTextIndexRec index = text.Index(args[1]);
    JmTextPlaceMark(text, text.marks[std::string(args[0])], index);
}

// Unknown names are passed over without an error, and so are the insert and current marks.
void MarkUnset(JmTextWidget& text, Args args) {
    for (; !args.Empty(); args = args.Drop(1)) {
        const auto entry = text.marks.find(args[0]);
        if (entry != text.marks.end() && &entry->second != &text.insertMark &&
            &entry->second != &text.currentMark) {
            // The mark lives in its map entry, so the tree has to let go of it before `erase`
            // destroys it.
            JmBTreeRemoveSegment(text.tree, entry->second);
            text.marks.erase(entry);
        }
    }
}

// Handlers rely on these argument bounds: `MarkSet` reads `args[1]` without looking at the count.
constexpr Subcommand<JmTextWidget> subcommands[] = {
    {"gravity", 1, {1, 2}, "markName ?gravity?", MarkGravity},
    {"names", 1, {0, 0}, "", MarkNames},
    {"set", 1, {2, 2}, "markName index", MarkSet},
    {"unset", 1, {0, many}, "", MarkUnset},
};

} // namespace

Obj JmTextMarkOp(JmTextWidget& text, Args args) {
    return RunSubcommand(subcommands, text, args,
                         {.missing = "mark option ?arg arg ...?",
                          .unknown = "bad mark option",
                          .mustBe = wording::mustBeWide,
                          .parent = "mark"});
}

} // namespace jm
