/*
 * Turns the text of a binding into a list of event patterns and back. The parser hands one view of
 * the text down through its helpers, each of which removes from the front what it has consumed,
 * and malformed input ends in an exception. The list is kept in the reverse of the written order,
 * so the parser reverses it at the end and the printer builds its text from the back.
 */
#include "core/event/sequence.h"

#include "base/ascii.h"
#include "base/utf8.h"
#include "base/words.h"
#include "core/event/key_names.h"
#include "tcl/error.h"

#include <algorithm>

namespace jm {
namespace {

/// Of two rows for one pattern, the earlier is printed.
constexpr Keyword<JmEventPattern> eventNames[] = {
    {"Expose", {EventType::Expose}, wholeWord},
    {"FocusIn", {EventType::FocusIn}, wholeWord},
    {"FocusOut", {EventType::FocusOut}, wholeWord},
    {"Key", {EventType::Key}, wholeWord},
    {"KeyPress", {EventType::Key}, wholeWord},
    {"Control", {EventType::Key, JmEventPattern::anyControl}, wholeWord},
    {"Destroy", {EventType::Destroy}, wholeWord},
    {"Map", {EventType::Map}, wholeWord},
    {"Unmap", {EventType::Unmap}, wholeWord},
    {"Button", {EventType::ButtonPress}, wholeWord},
    {"ButtonPress", {EventType::ButtonPress}, wholeWord},
    {"ButtonRelease", {EventType::ButtonRelease}, wholeWord},
    {"BarCode", {EventType::BarCode}, wholeWord},
};

constexpr std::string_view blanks = " \t\n\v\f\r";
constexpr std::string_view separators = " \t\n\v\f\r-";
constexpr std::string_view fieldEnds = " \t\n\v\f\r->";

void Skip(std::string_view& text, std::string_view characters) {
    // When the text holds nothing but these characters, the search gives npos, and min turns that
    // into removing it all.
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

/// At most 47 characters, never part of one.
std::string_view TakeField(std::string_view& text) {
    constexpr std::size_t longestField = 47;
    const auto field = FirstChars(text.substr(0, text.find_first_of(fieldEnds)), longestField);
    // The character that ended the field stays in the text, so callers must skip a separator or
    // check for ">" themselves.
    text.remove_prefix(field.size());
    return field;
}

int ParseKeysym(std::string_view field, JmEventPattern named) {
    std::optional<int> code = Jm_KeyCodeOfName(field);
    // PrintPattern spells these four as themselves, and what it prints must name the binding.
    if (named.detail == JmEventPattern::anyControl && field.size() == 1 &&
        field.find_first_of(R"(\]^_)") == 0) {
        code = field.front();
    }
    if (code && named.detail == JmEventPattern::anyControl) {
        // Both cases of a letter give the same control code: "A" is 65 - 64 = 1 and "a" is 97 - 96
        // = 1. Keys that land outside the control range, such as F1 with 265 - 96 = 169, are
        // refused below.
        const int control = *code - (*code < '`' ? '@' : '`');
        code = IsControlCode(control) ? std::optional(control) : std::nullopt;
    }
    if (!code) {
        throw Error(R"(bad event type or keysym "{}")", field);
    }
    if (named.type != EventType::Key) {
        throw Error(R"(specified keysym "{}" for non-key event)", field);
    }
    return *code;
}

/// Takes what stands between "<" and ">".
JmEventPattern TakeFields(std::string_view& text) {
    std::string_view field = TakeField(text);
    const auto named = MatchKeyword(eventNames, field);
    if (named) {
        Skip(text, separators);
        field = TakeField(text);
    } else if (field.empty()) {
        throw Error("no event type or keysym");
    }
    // A first field that is no event name is itself the keysym of a key event, so "<Escape>" means
    // the same as "<Key-Escape>".
    JmEventPattern pattern = named.value_or(JmEventPattern{EventType::Key});
    if (field.empty()) {
        return pattern;
    }
    if (!IsButtonEvent(pattern.type)) {
        pattern.detail = ParseKeysym(field, pattern);
        Skip(text, separators);
    } else if (IsAsciiDigit(static_cast<char32_t>(field.front()))) {
        pattern.detail = field.front() - '0';
    } else {
        throw Error(R"(bad mouse button "{}")", field);
    }
    return pattern;
}

JmEventPattern TakePattern(std::string_view& text) {
    // The text must not be empty here, which the loop in ParseEventSequence ensures. Unsigned, a
    // byte above 127 stays positive for the test and the hex message.
    const auto first = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (first != '<') {
        if (!IsAsciiPrintable(first)) {
            throw Error("bad ASCII character 0x{}", FormatHex(first));
        }
        return {EventType::Key, first};
    }
    // Must come before TakeFields, which would read the digit as a keysym: "<1>" is button 1,
    // whereas the key is written "1" or "<Key-1>".
    if (text.size() >= 2 && IsAsciiDigit(static_cast<char32_t>(text[0])) && text[1] == '>') {
        const int button = text[0] - '0';
        text.remove_prefix(2);
        return {EventType::ButtonPress, button};
    }
    const JmEventPattern pattern = TakeFields(text);
    if (!text.starts_with('>')) {
        throw Error(R"(missing ">" in binding)");
    }
    text.remove_prefix(1);
    return pattern;
}

std::string PrintPattern(JmEventPattern pattern) {
    const auto [type, detail] = pattern;
    if (detail == JmEventPattern::any || detail == JmEventPattern::anyControl) {
        return Format("<{}>", KeywordName(eventNames, pattern));
    }
    if (type != EventType::Key) {
        // A press prints as "<1>", the short form that TakePattern reads back, so just the release
        // needs its event name.
        return Format("<{}{}>", type == EventType::ButtonRelease ? "ButtonRelease-" : "", detail);
    }
    // A bare "<" would open a pattern and a bare space would be skipped as a blank, so they print
    // as "<Key-less>" and "<Key-space>".
    if (IsAsciiPrintable(static_cast<char32_t>(detail)) && detail != '<' && detail != ' ') {
        return {static_cast<char>(detail)};
    }
    // Control codes go without "Key-", as their names may already begin with "Control-": 1 gives
    // "<Control-A>", 9 gives "<Tab>" and 265 gives "<Key-F1>". A code without a name makes value()
    // throw.
    return Format("<{}{}>", IsControlCode(detail) ? "" : "Key-", Jm_KeyName(detail).value());
}

} // namespace

EventSequence ParseEventSequence(std::string_view text) {
    EventSequence sequence;
    // Blanks are skipped before the end is tested, so trailing ones start no further pattern and a
    // text of blanks alone counts as empty.
    for (Skip(text, blanks); !text.empty() && sequence.size() < longestSequence;
         Skip(text, blanks)) {
        sequence.push_back(TakePattern(text));
    }
    if (sequence.empty()) {
        throw Error("no events specified in binding");
    }
    std::ranges::reverse(sequence);
    return sequence;
}

std::string PrintEventSequence(const EventSequence& sequence) {
    std::string text;
    for (const JmEventPattern pattern : sequence) {
        // Inserting at the front undoes the stored order: "a", then Escape, prints as "<Escape>a".
        text.insert(0, PrintPattern(pattern));
    }
    return text;
}

} // namespace jm
