/*
 * Joins names for a message and reads integers with strtoll.
 */
#include "base/words.h"

#include <cstdlib>

namespace jm {

std::string ListChoices(std::span<const std::string_view> names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += names.size() > 2 ? ", " : " ";
            text += i + 1 == names.size() ? "or " : "";
        }
        text += names[i];
    }
    return text;
}

std::optional<long long> ParseCInteger(std::string_view word) {
    const std::string text(word);
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    // strtoll stops at the first character that does not fit, so "12x" ends early and is refused.
    // An empty word ends where it began, hence its own test.
    if (text.empty() || end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace jm
