// Matching the words of commands: abbreviations, keyword tables and numbers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace jm {

/// As the shortest form of a name: it cannot be abbreviated.
inline constexpr std::size_t wholeWord = std::string_view::npos;

/// Whether `word` is `name`, or a beginning of it that has at least `shortest` characters.
constexpr bool Abbreviates(std::string_view word, std::string_view name, std::size_t shortest = 1) {
    return word == name || (word.size() >= shortest && name.starts_with(word));
}

template <class Value>
struct Keyword {
    std::string_view name;
    Value value;
    std::size_t shortest = 1;
};

/// The value of the first keyword that `word` abbreviates.
template <class Value, std::size_t Count>
constexpr std::optional<Value> MatchKeyword(const Keyword<Value> (&keywords)[Count],
                                            std::string_view word) {
    for (const auto& keyword : keywords) {
        if (Abbreviates(word, keyword.name, keyword.shortest)) {
            return keyword.value;
        }
    }
    return std::nullopt;
}

/// The name of the first keyword with this value; empty if there is none.
template <class Value, std::size_t Count>
constexpr std::string_view KeywordName(const Keyword<Value> (&keywords)[Count], Value value) {
    for (const auto& keyword : keywords) {
        if (keyword.value == value) {
            return keyword.name;
        }
    }
    return {};
}

/// "a or b", or "a, b, or c".
std::string ListChoices(std::span<const std::string_view> names);

/// The whole of `word` as an integer in C's notation: signed, and decimal, 0x-hexadecimal or
/// 0-octal. It stops at the limits of its type.
std::optional<long long> ParseCInteger(std::string_view word);

} // namespace jm
