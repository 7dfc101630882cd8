// Random texts from a file of rules, whose notation is described at the top of scripts.grammar.
#pragma once

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace jm::fuzz {

/// Its numbers are the same with every compiler, which those of the distributions are not.
using Random = std::mt19937_64;

class Grammar {
public:
    explicit Grammar(const std::filesystem::path& file);

    /// The text with a choice in place of each reference. Throws if one names no rule.
    std::string Expand(std::string_view text, std::string_view dialect, Random& random) const;

private:
    /// Each as often as its weight says.
    using Choices = std::vector<std::string>;

    static void AddChoices(Choices& choices, std::string_view line);
    std::string Choose(std::string_view reference, std::string_view dialect, Random& random) const;

    std::map<std::string, Choices> rules_;
};

} // namespace jm::fuzz
