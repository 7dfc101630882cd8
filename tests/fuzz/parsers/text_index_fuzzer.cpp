// The indices of a text that has characters of every length, marks and tags.

#include "base/utf8.h"
#include "tests/fuzz/parsers/harness.h"
#include "text/btree_edit.h"
#include "text/index_parser.h"

namespace jm::fuzz {
namespace {

void Fill(TextContents& text) {
    // Enough lines for a tree of several levels.
    for (int copy = 0; copy < 40; ++copy) {
        // Each copy goes in at the start and brings three newlines, so forty make 120. The "end"
        // of a copy runs into the first line of the one inserted before it.
        JmBTreeInsertText(TextStart(text.tree),
                          "a_1 wörd\t漢字 \xed\xa0\xbd\xed\xb8\x80x\xc0\x80\n\né\nend");
    }
    const auto at = [&](int line, int place) { return JmTextIndexAtChar(text.tree, line, place); };
    JmBTreeApplyTag({at(0, 5), at(2, 1)}, text.selTag, true);
    JmBTreeApplyTag({at(99, 1), TextEnd(text.tree)}, text.selTag, true);
    JmBTreeApplyTag({at(0, 0), at(0, 10)}, JmTextMakeTag(text, "a.b"), true);
    // A tag that exists but covers nothing, for indices that ask for its ranges.
    JmTextMakeTag(text, "unused");
    MoveMark(text.insertMark, at(0, 6));
    MoveMark(text.marks["m+1"], at(30, 12));
    MoveMark(text.marks["z"], TextEnd(text.tree));
}

// Filled at the first call and then shared by all inputs, so nothing here may change it: a result
// would otherwise depend on the inputs before it.
TextContents& TheText() {
    static TextContents text;
    [[maybe_unused]] static const bool filled = (Fill(text), true);
    return text;
}

JmTextIndexRec Parse(std::string_view word) {
    // A cell is taken as a line and a character, so indices by position work without a layout on a
    // screen.
    return JmTextParseIndex(TheText(), word, [](Point cell) {
        return JmTextIndexAtChar(TheText().tree, cell.y, cell.x);
    });
}

} // namespace

void TryInput(FuzzedDataProvider& input) {
    const std::string word = RemainingText(input);
    const auto index = Attempt([&] { return Parse(word); });
    if (!index) {
        return;
    }
    std::string line;
    index->line->AppendTo(line);
    // The bound is strict, so an index may stand before the last character of its line but not
    // behind it. The end of the text has only offset 0.
    Require(index->byteOffset < line.size() && (!index->AtEnd() || index->byteOffset == 0),
            "an index lies in the text");
    // Going from bytes to characters and back returns the same offset only if it lies where a
    // character begins.
    Require(OffsetOfChar(line, CharsBefore(*index)) == index->byteOffset,
            "an index lies between characters");

    const std::string printed = JmTextFormatIndex(*index);
    Require(Parse(printed) == *index, "a printed index reads back as it was");
    // The end is exempt, since there is no character after it to step over and the step back would
    // land before it.
    Require(index->AtEnd() || Parse(printed + "+1c-1c") == *index, "a step can be taken back");
    // The word must begin within the line, and the index must lie between the limits of both. No
    // order is asked between the end of the word and that of the line.
    Require(Parse(printed + " linestart") <= Parse(printed + " wordstart") &&
                Parse(printed + " wordstart") <= *index && *index <= Parse(printed + " wordend") &&
                *index <= Parse(printed + " lineend"),
            "an index lies in its word and its line");
}

} // namespace jm::fuzz
