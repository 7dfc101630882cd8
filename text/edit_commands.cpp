// The subcommands insert and delete, which keep the final newline and the first character in view.

#include "tcl/parse.h"
#include "text/btree_edit.h"
#include "text/tag_search.h"
#include "text/view.h"

namespace jm {
namespace {

void RemoveTagsOfFirstChar(const TextRange& range) {
    for (const JmTextTagRec* tag : JmBTreeTagsAt(range.first)) {
        JmBTreeApplyTag(range, *tag, false);
    }
}

/// Gives the range of the new characters.
TextRange InsertTextAt(JmTextWidget& text, const JmTextIndexRec& index, std::string_view chars) {
    // A new line takes the rest of the old one with it.
    const bool splits = chars.find('\n') != std::string_view::npos;
    JmTextNoteChange(text, {index, splits ? index.InLineAt(std::string::npos) : index});
    JmBTreeInsertText(index, chars);
    if (const JmTextIndexRec top = text.topIndex; top.line == index.line) {
        const std::size_t shift = top.byteOffset > index.byteOffset ? chars.size() : 0;
        JmTextSetTop(text, JmTextForwardBytes(top, shift));
    }
    return {index, JmTextForwardBytes(index, chars.size())};
}

/// What to delete in place of a range that reaches the end. Whole lines go with the newline before
/// them, since the final one stays.
TextRange SpareFinalNewline(const TextRange& range) {
    const JmTextIndexRec newline = BeforeEnd(range.last);
    RemoveTagsOfFirstChar({newline, range.last});
    return {range.first.byteOffset == 0 ? JmTextBackChars(range.first, 1) : range.first, newline};
}

/// Where the first character in view will be once a range is gone, if that changes its line.
std::optional<std::size_t> TopOffsetAfter(const TextRange& range, const JmTextIndexRec& top) {
    const auto& [first, last] = range;
    if (top < first) {
        return top.line == first.line ? std::optional(top.byteOffset) : std::nullopt;
    }
    if (top <= last) {
        return first.byteOffset;
    }
    if (top.line == last.line) {
        return first.byteOffset + (top.byteOffset - last.byteOffset);
    }
    return std::nullopt;
}

void DeleteTextRange(JmTextWidget& text, TextRange range) {
    if (range.Empty()) {
        return;
    }
    if (range.last.AtEnd()) {
        range = SpareFinalNewline(range);
    }
    JmTextNoteChange(text, range);
    const auto topOffset = TopOffsetAfter(range, text.topIndex);
    JmBTreeDeleteRange(range);
    if (topOffset) {
        JmTextSetTop(text, JmTextIndexAtByte(text.tree, range.first.LineNumber(), *topOffset));
    }
}

} // namespace

void TextInsertOp(JmTextWidget& text, Args args) {
    JmTextIndexRec index = BeforeEnd(text.Index(args[0]));
    if (text.state != State::normal) {
        return;
    }
    for (Args pair = args.Drop(1); !pair.Empty(); pair = pair.Drop(2)) {
        const TextRange added = InsertTextAt(text, index, pair[0]);
        if (pair.Count() > 1) {
            text.display.rowStarts.NoteChange(added);
            RemoveTagsOfFirstChar(added);
            for (const std::string& name : SplitList(pair.Value(1))) {
                JmBTreeApplyTag(added, JmTextMakeTag(text, name), true);
            }
        }
        index = added.last;
    }
}

void TextDeleteOp(JmTextWidget& text, Args args) {
    if (text.state == State::normal) {
        DeleteTextRange(text, text.Range(args));
    }
}

} // namespace jm
