/*
 * Turns a file of rules into random texts. The constructor files the choices of each line under a
 * rule's name, repeated by weight, and after that the rules are only read. Expand copies plain
 * text and looks at what follows a "~": letters go to Choose, which picks one choice and hands it
 * back to Expand, so references nest; anything else is taken as a range of numbers. The randomness
 * comes from the caller's generator, so the same seed and rules give the same text.
 */
#include "tests/fuzz/grammar.h"

#include "base/format.h"

#include <fstream>

namespace jm::fuzz {
namespace {

constexpr std::string_view digits = "0123456789";
constexpr std::string_view rangeCharacters = "0123456789.";
constexpr std::string_view nameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

/// Consumes as much as there is of these characters.
std::string_view Take(std::string_view& text, std::string_view characters) {
    const std::string_view run = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(run.size());
    return run;
}

/// Consumes the separator too, or everything if there is none.
std::string_view TakeUpTo(std::string_view& text, std::string_view separator) {
    const std::string_view head = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(head.size() + separator.size(), text.size()));
    return head;
}

std::size_t NumberOf(std::string_view text) {
    return std::stoul(std::string(text));
}

std::string ChooseNumber(std::string_view range, Random& random) {
    // This leaves only the upper bound in range: "3..7" gives 3 + random() % 5, and both ends can
    // come out. Without a second number std::stoul throws.
    const std::size_t least = NumberOf(TakeUpTo(range, ".."));
    return std::to_string(least + random() % (NumberOf(range) - least + 1));
}

} // namespace

Grammar::Grammar(const std::filesystem::path& file) {
    std::ifstream lines(file);
    std::string name;
    for (std::string line; std::getline(lines, line);) {
        std::string_view rest = line;
        if (rest.empty() || rest.starts_with('#')) {
            continue;
        }
        // An indented line adds choices to the rule named last, which is why name outlives the
        // turns of the loop.
        if (!rest.starts_with(' ')) {
            name = TakeUpTo(rest, ":");
        }
        Take(rest, " ");
        AddChoices(rules_[name], rest);
    }
}

void Grammar::AddChoices(Choices& choices, std::string_view line) {
    while (!line.empty()) {
        std::string_view choice = TakeUpTo(line, " | ");
        std::size_t weight = 1;
        // Digits count as a weight only before "* ": "3* ab" gives three copies of "ab", while "3
        // ab" stays one choice. The test works on a copy, so it takes nothing from choice.
        if (std::string_view rest = choice; !Take(rest, digits).empty() && rest.starts_with("* ")) {
            weight = NumberOf(TakeUpTo(choice, "* "));
        }
        choices.insert(choices.end(), weight, std::string(choice == "()" ? "" : choice));
    }
}

std::string Grammar::Choose(std::string_view reference, std::string_view dialect,
                            Random& random) const {
    // A rule made for the dialect hides the general one of the same name; the two are not merged.
    for (const std::string& name : {Format("{}@{}", reference, dialect), std::string(reference)}) {
        if (const auto rule = rules_.find(name); rule != rules_.end()) {
            return Expand(rule->second[random() % rule->second.size()], dialect, random);
        }
    }
    throw std::invalid_argument(Format(R"(the grammar has no rule "{}")", reference));
}

std::string Grammar::Expand(std::string_view text, std::string_view dialect, Random& random) const {
    std::string result(TakeUpTo(text, "~"));
    while (!text.empty()) {
        // A name ends at the first character that is no letter, so "~dir/x" refers to "dir" and
        // keeps "/x" as plain text.
        const std::string_view name = Take(text, nameCharacters);
        result += name.empty() ? ChooseNumber(Take(text, rangeCharacters), random)
                               : Choose(name, dialect, random);
        result += TakeUpTo(text, "~");
    }
    return result;
}

} // namespace jm::fuzz
