/*
 * Converts pauses, input events and comments to the lines of a recording, and delay and event
 * lines back to actions. An event line is a Tcl list of a tag, a window path and the event's
 * details; FormatEventLine builds it and ParseEventLine splits it, both using eventTags. Keys go
 * through FormatKey and ParseKey, which must accept each other's spellings. JoinElements picks a
 * quoting that survives the file's encoding and its line-by-line reading.
 */
#include "core/recorder/line_format.h"

#include "base/ascii.h"
#include "base/utf8.h"
#include "base/words.h"
#include "core/event/key_names.h"
#include "tcl/error.h"
#include "tcl/parse.h"

#include <charconv>

namespace jm {
namespace {

using std::chrono::milliseconds;
using Elements = std::vector<std::string>;

constexpr std::string_view delayTag = "<Delay>";
constexpr std::string_view hexPrefix = "0x";

constexpr Keyword<EventType> eventTags[] = {
    {"<Key>", EventType::Key, wholeWord},
    {"<ButtonPress>", EventType::ButtonPress, wholeWord},
    {"<ButtonRelease>", EventType::ButtonRelease, wholeWord},
    {"<BarCode>", EventType::BarCode, wholeWord},
};

/// Whether the code is that of a character above 255.
constexpr bool IsUnicodeKey(Wide code) {
    return code > unicodeKeyBase + 0xff && code <= unicodeKeyBase + 0x10ffff;
}

// Codes 0x80 to 0xff and Unicode keys are written in hex, such as 0xe9, and the others by name. A
// code without a name gives none, and FormatEventLine then writes no line.
std::optional<std::string> FormatKey(int code) {
    if ((code >= 0x80 && code <= 0xff) || IsUnicodeKey(code)) {
        return Format("{}{}", hexPrefix, FormatHex(static_cast<unsigned>(code)));
    }
    return Jm_KeyName(code);
}

/// The character is taken as the key that types it. Above 255 it names no control key.
std::optional<int> ParseControlKey(char32_t character, const TerminalEncoding& encoding) {
    const auto typed = encoding.KeyCodeOf(character);
    if (!typed || *typed > 0xff) {
        return std::nullopt;
    }
    constexpr int lowerCaseOffset = 'a' - 'A';
    const int code = *typed - controlOffset;
    // A result above 32 is lowered by 32, the distance between the cases of an ASCII letter, so
    // that both cases lead to one control key.
    return code > lowerCaseOffset ? code - lowerCaseOffset : code;
}

std::optional<int> ParseKey(std::string_view word, const TerminalEncoding& encoding) {
    // Exactly one character may follow the prefix, however many bytes it takes. Longer words are
    // tried as hex or as key names.
    if (word.starts_with(controlPrefix) && CountChars(word) == controlPrefix.size() + 1) {
        return ParseControlKey(DecodeChar(word.substr(controlPrefix.size())).code, encoding);
    }
    if (!word.starts_with(hexPrefix)) {
        return Jm_KeyCodeOfName(word);
    }
    const std::string_view digits = word.substr(hexPrefix.size());
    const char* end = digits.data() + digits.size();
    unsigned code = 0;
    // Two digits are taken as they are, so 0xe9 is 233; any other length must give a Unicode key,
    // so 0x041 is refused. A number too large for unsigned still consumes its digits but leaves
    // the code at 0, which is refused too, as is a bare prefix.
    const bool whole = std::from_chars(digits.data(), end, code, 16).ptr == end;
    return whole && (digits.size() == 2 || IsUnicodeKey(code)) ? std::optional(Saturate(code))
                                                               : std::nullopt;
}

/// The backslash sequence for a character, or for its two surrogates.
std::string UnicodeEscape(char32_t code) {
    // The escape holds four hex digits, too few for a character above U+FFFF. U+1F600 thus becomes
    // two escapes, for D83D and DE00.
    if (const auto pair = SurrogatesOf(code)) {
        return UnicodeEscape(pair->front()) + UnicodeEscape(pair->back());
    }
    return "\\u" + FormatHex(code, 4);
}

/// The text with an escape for each character that is not `plain`.
std::string Escape(std::string_view text, const std::predicate<char32_t> auto& plain) {
    std::string escaped;
    while (!text.empty()) {
        const auto [code, bytes] = DecodeChar(text);
        escaped += plain(code) ? std::string(text.substr(0, bytes)) : UnicodeEscape(code);
        text.remove_prefix(bytes);
    }
    return escaped;
}

constexpr bool EndsLine(char32_t code) {
    return code == '\n' || code == '\r';
}

/// The usual form of the list if the file gives that back unchanged, else one without braces.
std::string JoinElements(const Elements& elements, const TerminalEncoding& encoding) {
    const auto survives = [&encoding](char32_t code) {
        return !EndsLine(code) && encoding.KeyCodeOf(code).has_value();
    };
    std::string line(Obj::ListOf(elements).Text());
    // Tcl does not substitute escapes within braces, so they cannot simply be added to this form.
    // A backslash at the end would make the reader join the next line.
    if (!line.ends_with('\\') && Escape(line, survives) == line) {
        return line;
    }
    const auto needsNoQuoting = [&survives](char32_t code) {
        return survives(code) && !IsAsciiSpace(code) &&
               std::u32string_view(UR"(\{}")").find(code) == std::u32string_view::npos;
    };
    line.clear();
    for (const std::string& element : elements) {
        line += line.empty() ? "" : " ";
        // An empty element needs braces or it would vanish from the list. They also keep the line
        // from staying empty, on which the separator test above relies.
        line += element.empty() ? "{}" : Escape(element, needsNoQuoting);
    }
    return line;
}

void ExpectElements(const Elements& elements, std::size_t count) {
    if (elements.size() != count) {
        throw Error("wrong # args for {}", elements.front());
    }
}

ReplayAction ParseEvent(EventType type, const Elements& elements, const WindowLookUp& lookUp,
                        const TerminalEncoding& keyEncoding) {
    // Button lines hold tag, path, detail and two pairs of coordinates; the others hold tag, path
    // and a key or barcode text.
    ExpectElements(elements, IsButtonEvent(type) ? 7 : 3);
    // The recorder writes an empty path for an event without a window. It is skipped here, before
    // lookUp is asked for it.
    if (elements[1].empty()) {
        return {};
    }
    JmEventRec event{type, lookUp(elements[1])};
    if (IsButtonEvent(type)) {
        event.detail = ParseInt(elements[2]);
        event.position = {ParseInt(elements[3]), ParseInt(elements[4])};
        event.screen = {ParseInt(elements[5]), ParseInt(elements[6])};
    } else if (type == EventType::BarCode) {
        event.text = elements[2];
    } else if (const auto code = ParseKey(elements[2], keyEncoding)) {
        event.detail = *code;
    } else {
        // An unknown key is passed over without an error, though its window has been looked up by
        // then and may have thrown.
        return {};
    }
    return event;
}

} // namespace

std::string FormatCommentLine(std::string_view text) {
    const std::string line = "# " + Escape(text, [](char32_t code) { return !EndsLine(code); });
    // The replayer joins a line that ends in a backslash with the next, which would make the next
    // line part of this comment.
    return line.ends_with('\\') ? line + ' ' : line;
}

std::optional<std::string> FormatDelayLine(milliseconds pause) {
    constexpr milliseconds tooShort(50);
    constexpr milliseconds longest = std::chrono::hours(1);
    // A pause of 50 ms gives no line and one of 51 ms does. Two hours are cut to one, written as
    // 3600000.
    if (pause <= tooShort) {
        return std::nullopt;
    }
    return Format("{} {}", delayTag, std::min(pause, longest).count());
}

std::optional<std::string> FormatEventLine(const JmEventRec& event, std::string_view path,
                                           const TerminalEncoding& fileEncoding) {
    Elements elements{std::string(KeywordName(eventTags, event.type)), std::string(path)};
    if (IsButtonEvent(event.type)) {
        // The order must match the indices that ParseEvent reads.
        for (const int number :
             {event.detail, event.position.x, event.position.y, event.screen.x, event.screen.y}) {
            elements.push_back(std::to_string(number));
        }
    } else if (event.type == EventType::BarCode) {
        elements.push_back(event.text);
    } else if (const auto key = FormatKey(event.detail)) {
        elements.push_back(*key);
    } else {
        return std::nullopt;
    }
    return JoinElements(elements, fileEncoding);
}

ReplayAction ParseEventLine(std::string_view line, const WindowLookUp& lookUp,
                            const TerminalEncoding& keyEncoding) {
    const Elements elements = SplitList(line);
    if (elements.empty()) {
        return {};
    }
    if (elements.front() == delayTag) {
        ExpectElements(elements, 2);
        return milliseconds(ParseInt(elements[1]));
    }
    const auto type = MatchKeyword(eventTags, elements.front());
    // An unknown tag asks for nothing and is no error.
    return type ? ParseEvent(*type, elements, lookUp, keyEncoding) : ReplayAction();
}

} // namespace jm
