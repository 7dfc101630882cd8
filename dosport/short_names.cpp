#include "dosport/short_names.h"

#include "base/ascii.h"
#include "base/format.h"
#include "base/string_map.h"

#include <algorithm>

namespace jm {
namespace {

constexpr std::size_t stemLength = 8;
constexpr std::size_t extensionLength = 3;

/// As much of a part of a name as fits, in the characters that DOS allows.
std::string Fitted(std::string_view part, std::size_t length) {
    constexpr std::string_view marks = "!#$%&'()-@^_`{}~";
    std::string fitted;
    for (const char letter : UpperCase(part)) {
        const auto code = static_cast<char32_t>(letter);
        if (IsAsciiAlnum(code) || marks.find(letter) != std::string_view::npos) {
            fitted += letter;
        } else if (letter != ' ' && letter != '.') {
            fitted += '_';
        }
    }
    return fitted.substr(0, length);
}

/// The name cut to size, with `tail` at the end of its stem.
std::string Shortened(std::string_view name, std::string_view tail = {}) {
    name.remove_prefix(std::min(name.find_first_not_of('.'), name.size()));
    const std::size_t dot = std::min(name.rfind('.'), name.size());
    const std::string extension = Fitted(name.substr(dot), extensionLength);
    return Format("{}{}{}{}", Fitted(name.substr(0, dot), stemLength - tail.size()), tail,
                  extension.empty() ? "" : ".", extension);
}

} // namespace

std::map<std::string, std::string> ShortNames(const std::set<std::string>& longNames) {
    std::map<std::string, std::string> names;
    std::set<std::string> taken;
    const auto offer = [&](const std::string& longName, const std::string& shortName) {
        if (taken.insert(shortName).second) {
            names[longName] = shortName;
        }
    };
    // These go first, since one of them may look like a numbered name.
    for (const std::string& name : longNames) {
        if (Shortened(name) == UpperCase(name)) {
            offer(name, UpperCase(name));
        }
    }
    StringMap<int> lastNumbers;
    for (const std::string& name : longNames) {
        int& number = lastNumbers[Shortened(name, "~")];
        while (!names.contains(name)) {
            offer(name, Shortened(name, Format("~{}", ++number)));
        }
    }
    return names;
}

std::string UpperCase(std::string_view name) {
    std::string upper(name);
    std::ranges::transform(upper, upper.begin(), ToAsciiUpper);
    return upper;
}

} // namespace jm
