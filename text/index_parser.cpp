/*
 * Turns the text of an index into a position. The whole word is first tried as the name of a mark;
 * failing that, a Scanner that owns the text and a cursor goes to the base parser and then to one
 * modifier parser per round. Each modifier takes the position reached so far and returns a new
 * one, so they apply from left to right. Text that fits nowhere throws an error that quotes the
 * whole word.
 */
#include "text/index_parser.h"

#include "base/ascii.h"
#include "base/words.h"
#include "tcl/error.h"
#include "text/tag_search.h"

#include <algorithm>
#include <cstdlib>

namespace jm {
namespace {

// Tests one byte, not a decoded character. The bytes of a non-ASCII UTF-8 character fail, so
// WordAt can step by bytes and still stop between characters.
bool IsWordByte(char32_t code) {
    return IsAsciiAlnum(code) || code == '_';
}

// A sign ends a name just as white space does, so "+2chars-1lines" reads as two modifiers.
bool IsNameByte(char32_t code) {
    return !IsAsciiSpace(code) && code != '+' && code != '-';
}

/// Reads an index from left to right. What must be there and is not makes it a bad index.
class Scanner {
public:
    explicit Scanner(std::string_view word) : word_(word) {}

    [[nodiscard]] Error BadIndex() const { return Error(R"(bad text index "{}")", word_); }
    [[nodiscard]] std::string_view Rest() const { return std::string_view(word_).substr(next_); }

    void Skip(std::size_t bytes) { next_ += bytes; }

    // Moves on only past a full match, so a failed try leaves the cursor in place for the next
    // alternative.
    bool Accept(std::string_view expected) {
        const bool found = Rest().starts_with(expected);
        Skip(found ? expected.size() : 0);
        return found;
    }

    void Expect(std::string_view expected) {
        if (!Accept(expected)) {
            throw BadIndex();
        }
    }

    std::string_view TakeWhile(bool (*wanted)(char32_t)) {
        const std::string_view rest = Rest();
        const std::string_view run(rest.begin(), std::ranges::find_if_not(rest, wanted));
        Skip(run.size());
        return run;
    }

    /// In C's notation.
    int Integer() {
        // Base 0 makes "0x10" 16 and "010" 8. strtoll also skips leading white space and takes a
        // sign, so "+ 3 chars" works and "+-3 chars" goes back.
        const char* start = word_.c_str() + next_;
        char* end = nullptr;
        const long long value = std::strtoll(start, &end, 0);
        if (end == start) {
            throw BadIndex();
        }
        Skip(static_cast<std::size_t>(end - start));
        return Saturate(value);
    }

private:
    // A copy with a terminating null, which strtoll needs. The views from Rest and TakeWhile point
    // into it.
    std::string word_;
    std::size_t next_ = 0;
};

/// "tag.first" or "tag.last".
std::optional<JmTextIndexRec> ParseTagBase(TextContents& text, Scanner& scanner) {
    const std::string_view word = scanner.Rest();
    const std::size_t dot = word.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const bool wantsLast = word.substr(dot).starts_with(".last");
    const std::string_view suffix = wantsLast ? ".last" : ".first";
    const JmTextTagRec* tag = FindTag(text, word.substr(0, dot));
    // Nothing has been consumed yet: for "1.0", ".0" is no suffix, and ParseBase goes on to read a
    // number.
    if (!tag || !word.substr(dot).starts_with(suffix)) {
        return std::nullopt;
    }
    scanner.Skip(dot + suffix.size());

    const TextRange all = WholeText(text.tree);
    JmTagSearch search = JmBTreeBeginTagSearch(all, *tag);
    if (!JmBTreeIsTagged(all.first, *tag) && !JmBTreeNextTag(search)) {
        throw Error(R"(text doesn't contain any characters tagged with "{}")", tag->name);
    }
    JmTextIndexRec index = search.index;
    // A tag's toggles switch it on and off in turn, so the last one found ends its last range.
    while (wantsLast && JmBTreeNextTag(search)) {
        index = search.index;
    }
    return index;
}

JmTextIndexRec ParseBase(TextContents& text, Scanner& scanner, const PointResolver& indexAtPoint) {
    if (const auto index = ParseTagBase(text, scanner)) {
        return *index;
    }
    if (scanner.Accept("@")) {
        const int x = scanner.Integer();
        scanner.Expect(",");
        return indexAtPoint({x, scanner.Integer()});
    }
    if (scanner.Rest().find_first_of("-0123456789") == 0) {
        const Wide line = Wide{scanner.Integer()} - 1;
        scanner.Expect(".");
        return scanner.Accept("end") ? JmTextIndexAtByte(text.tree, line, std::string::npos)
                                     : JmTextIndexAtChar(text.tree, line, scanner.Integer());
    }
    const std::string_view name = scanner.TakeWhile(IsNameByte);
    if (Abbreviates(name, "end")) {
        return TextEnd(text.tree);
    }
    if (const auto index = JmTextFindMark(text, name)) {
        return *index;
    }
    throw scanner.BadIndex();
}

JmTextIndexRec ApplyCountModifier(const JmTextIndexRec& index, Wide sign, Scanner& scanner) {
    const Wide count = sign * scanner.Integer();
    scanner.TakeWhile(IsAsciiSpace);
    const std::string_view unit = scanner.TakeWhile(IsNameByte);
    if (Abbreviates(unit, "chars")) {
        return JmTextForwardChars(index, count);
    }
    if (Abbreviates(unit, "lines")) {
        const Wide line = std::max<Wide>(index.LineNumber() + count, 0);
        return JmTextIndexAtByte(*index.tree, line, index.byteOffset);
    }
    throw scanner.BadIndex();
}

/// The word around an index, or the one character there if it is part of no word.
TextRange WordAt(const JmTextIndexRec& index) {
    std::string line;
    index.line->AppendTo(line);
    if (!IsWordByte(line[index.byteOffset])) {
        return CharAt(index);
    }
    TextRange word{index, index};
    while (word.first.byteOffset > 0 && IsWordByte(line[word.first.byteOffset - 1])) {
        --word.first.byteOffset;
    }
    // The newline is no word byte, so this ends within the line.
    while (IsWordByte(line[word.last.byteOffset])) {
        ++word.last.byteOffset;
    }
    return word;
}

JmTextIndexRec ApplyWordLineModifier(const JmTextIndexRec& index, Scanner& scanner) {
    // Five letters are the fewest that tell "linee" from "lines" and "worde" from "words".
    constexpr std::size_t shortest = 5;
    const std::string_view word = scanner.TakeWhile(IsAsciiAlnum);
    if (Abbreviates(word, "lineend", shortest)) {
        return index.InLineAt(index.line->size - 1);
    }
    if (Abbreviates(word, "linestart", shortest)) {
        return index.InLineAt(0);
    }
    if (Abbreviates(word, "wordend", shortest)) {
        return WordAt(index).last;
    }
    if (Abbreviates(word, "wordstart", shortest)) {
        return WordAt(index).first;
    }
    throw scanner.BadIndex();
}

} // namespace

JmTextIndexRec JmTextParseIndex(TextContents& text, std::string_view word,
                                const PointResolver& indexAtPoint) {
    // Comes before any parsing, so that a mark whose name holds spaces, signs or digits is found
    // when it stands alone.
    if (const auto mark = JmTextFindMark(text, word)) {
        return *mark;
    }
    Scanner scanner(word);
    JmTextIndexRec index = ParseBase(text, scanner, indexAtPoint);
    while (true) {
        scanner.TakeWhile(IsAsciiSpace);
        if (scanner.Rest().empty()) {
            return index;
        }
        if (scanner.Accept("+")) {
            index = ApplyCountModifier(index, 1, scanner);
        } else if (scanner.Accept("-")) {
            index = ApplyCountModifier(index, -1, scanner);
        } else {
            index = ApplyWordLineModifier(index, scanner);
        }
    }
}

} // namespace jm
