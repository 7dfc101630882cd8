/*
 * Builds strings from numbers through one helper over std::to_chars, which heeds no locale, and
 * fills a message's placeholders with values that are already text.
 */
#include "base/format.h"

#include <array>
#include <charconv>

namespace jm {
namespace {

template <class... How>
std::string ToChars(How... how) {
    std::array<char, 400> buffer; // room for the largest double in fixed notation
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), how...).ptr};
}

} // namespace

std::string FormatGeneral(double value, int digits) {
    return ToChars(value, std::chars_format::general, digits);
}

std::string FormatFixed(double value, int decimals) {
    return ToChars(value, std::chars_format::fixed, decimals);
}

std::string FormatHex(unsigned value, std::size_t width) {
    const std::string digits = ToChars(value, 16);
    // 0x1f gives "001f" at width 4 and stays "1f" at width 1.
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

std::string detail::Substitute(std::string_view format,
                               std::initializer_list<std::string_view> values) {
    constexpr std::string_view placeholder = "{}";
    std::string text;
    for (const std::string_view value : values) {
        // FormatString has matched the counts, so each value finds its placeholder. The search
        // goes on behind it, and a "{}" inside a value stays as text.
        const std::size_t at = format.find(placeholder);
        text.append(format.substr(0, at)).append(value);
        format.remove_prefix(at + placeholder.size());
    }
    return text.append(format);
}

} // namespace jm
