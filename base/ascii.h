// Classes of ASCII characters, which no locale changes.
#pragma once

namespace jm {

constexpr bool IsAsciiDigit(char32_t code) {
    return code >= '0' && code <= '9';
}

constexpr bool IsAsciiUpper(char32_t code) {
    return code >= 'A' && code <= 'Z';
}

constexpr bool IsAsciiLower(char32_t code) {
    return code >= 'a' && code <= 'z';
}

constexpr bool IsAsciiAlnum(char32_t code) {
    return IsAsciiDigit(code) || IsAsciiUpper(code) || IsAsciiLower(code);
}

/// From the space to the tilde.
constexpr bool IsAsciiPrintable(char32_t code) {
    return code >= ' ' && code <= '~';
}

/// Space, tab, newline, vertical tab, form feed or carriage return.
constexpr bool IsAsciiSpace(char32_t code) {
    return code == ' ' || (code >= '\t' && code <= '\r');
}

constexpr char ToAsciiUpper(char byte) {
    return IsAsciiLower(static_cast<char32_t>(byte)) ? static_cast<char>(byte - 'a' + 'A') : byte;
}

} // namespace jm
