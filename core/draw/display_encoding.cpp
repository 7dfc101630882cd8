#include "core/draw/display_encoding.h"

#include "base/ascii.h"
#include "core/draw/gchar.h"
#include "tcl/keyword.h"

#include <cwchar>

namespace jm {
namespace {

constexpr Keyword<JmDisplayEncoding> displayEncodings[] = {
    {"ISO8859", JmDisplayEncoding::iso8859, wholeWord},
    {"IBM437", JmDisplayEncoding::ibm437, wholeWord},
};

JmDisplayEncoding current = JmDisplayEncoding::iso8859;

constexpr ClassedChar unshowable{CharClass::printable, 1, U'?'};

constexpr bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

ClassedChar ClassifyByte(char32_t byte, char32_t code) {
    if (byte == 0) {
        return unshowable;
    }
    if (!IsControl(byte) || (byte >= 0x80 && current == JmDisplayEncoding::ibm437)) {
        // In the terminal's own encoding the byte may be a control character all the same.
        return IsControl(code) ? unshowable : ClassedChar{CharClass::printable, 1, code};
    }
    if (byte >= firstGraphicByte &&
        byte <= firstGraphicByte + static_cast<char32_t>(GChar::block)) {
        return {CharClass::graphic, 1, byte};
    }
    if (byte == '\t') {
        return {CharClass::tab, 0, byte};
    }
    return {byte == '\n' ? CharClass::newline : CharClass::control,
            static_cast<int>(EscapeOf(byte).size()), byte};
}

} // namespace

void Jm_SelectDisplayEncoding(std::string_view name) {
    current = ParseKeyword(displayEncodings, name, R"(no encoding "{}")");
}

std::string_view Jm_DisplayEncodingName() {
    return KeywordName(displayEncodings, current);
}

ClassedChar Classify(char32_t code, const TerminalEncoding& encoding) {
    if (IsAsciiPrintable(code)) {
        return {CharClass::printable, 1, code};
    }
    if (const auto byte = encoding.ByteOf(code)) {
        return ClassifyByte(*byte, code);
    }
    const int width = encoding.IsUtf8() ? wcwidth(static_cast<wchar_t>(code)) : -1;
    return width < 0 ? unshowable : ClassedChar{CharClass::printable, width, code};
}

std::string EscapeOf(char32_t byte) {
    switch (byte) {
    case '\b': return "\\b";
    case '\n': return "\\n";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: return "\\x" + FormatHex(byte, 2);
    }
}

} // namespace jm
