// Message formatting with "{}" placeholders, whose number is checked at compile time.
#pragma once

#include <concepts>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace jm {

template <std::size_t Count>
struct FormatString {
    consteval FormatString(const char* literal) : text(literal) {
        std::size_t found = 0;
        for (std::size_t i = 1; i < text.size(); ++i) {
            found += text[i - 1] == '{' && text[i] == '}' ? 1 : 0;
        }
        if (found != Count) {
            throw std::logic_error("placeholders and arguments differ in number");
        }
    }

    std::string_view text;
};

/// As printf's "%.*g".
std::string FormatGeneral(double value, int digits = 6);

/// As printf's "%.*f".
std::string FormatFixed(double value, int decimals);

/// Lower-case digits without a prefix, with leading zeros up to `width`.
std::string FormatHex(unsigned value, std::size_t width = 1);

namespace detail {

std::string Substitute(std::string_view format, std::initializer_list<std::string_view> values);

template <class T>
auto ToText(const T& value) {
    if constexpr (std::same_as<T, char>) {
        return std::string_view(&value, 1);
    } else if constexpr (std::integral<T>) {
        return std::to_string(value);
    } else if constexpr (std::floating_point<T>) {
        return FormatGeneral(value);
    } else {
        return std::string_view(value);
    }
}

} // namespace detail

/// Strings go in as they are, integers in decimal and doubles as by "%g".
template <class... Values>
std::string Format(FormatString<sizeof...(Values)> format, const Values&... values) {
    return detail::Substitute(format.text, {detail::ToText(values)...});
}

} // namespace jm
