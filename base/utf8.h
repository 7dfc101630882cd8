// Characters of the interpreter's strings.
//
// Those are UTF-8 with two twists: NUL takes two bytes, and a character above U+FFFF may be a pair
// of surrogates. Here such a pair is one character, and so is any byte that fits no sequence.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace jm {

/// In bytes; it is a pair of surrogates.
inline constexpr std::size_t longestChar = 6;

struct DecodedChar {
    char32_t code;
    std::size_t bytes;
};

namespace detail {
DecodedChar DecodeMultibyte(std::string_view text);
}

/// The first character of a text that is not empty.
inline DecodedChar DecodeChar(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    return lead < 0x80 ? DecodedChar{lead, 1} : detail::DecodeMultibyte(text);
}

/// A character as the interpreter itself would store it.
std::string EncodeChar(char32_t code);

/// The length of the sequence that `lead` announces; 1 for a byte that begins none.
std::size_t SequenceLength(char lead);

constexpr bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0U) == 0x80;
}

constexpr bool IsSurrogate(char32_t code) {
    return code >= 0xd800 && code <= 0xdfff;
}

/// The high and the low surrogate of a character above U+FFFF; nothing for any other.
std::optional<std::array<char32_t, 2>> SurrogatesOf(char32_t code);

/// Where the character with this index starts, or the size of the text if it has no such
/// character, and how many characters come before that.
std::pair<std::size_t, std::size_t> OffsetAndCount(std::string_view text, std::size_t index);

std::size_t CountChars(std::string_view text);

/// Where the character with this index starts; the size of the text if it has no such character.
std::size_t OffsetOfChar(std::string_view text, std::size_t index);

/// `offset` itself, or the end of the character that it lies inside. The text begins with a
/// character.
std::size_t NextCharBoundary(std::string_view text, std::size_t offset);

/// Where the character that ends at `offset` starts. `offset` is above 0.
std::size_t PreviousChar(std::string_view text, std::size_t offset);

/// At most the first `count` characters.
inline std::string_view FirstChars(std::string_view text, std::size_t count) {
    return text.substr(0, OffsetOfChar(text, count));
}

} // namespace jm
