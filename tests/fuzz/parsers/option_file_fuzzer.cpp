// Option files, and the look-ups that they answer.

#include "core/option/database.h"
#include "tests/fuzz/parsers/harness.h"

#include <algorithm>

namespace jm::fuzz {
namespace {

// The windows are nested in this order, and Answers asks for the first one, two, three and four of
// them. The name "a" returns with another class, so that patterns by name and by class can part
// ways.
constexpr NameAndClass windows[] = {{"a", "A"}, {"b", "B"}, {"a", "B"}, {"c", "C"}};
constexpr NameAndClass option{"x", "X"};

/// What each of the nested windows gets for the option.
std::vector<std::optional<std::string>> Answers(const OptionDatabase& database) {
    std::vector<std::optional<std::string>> answers;
    for (std::size_t depth = 1; depth <= std::size(windows); ++depth) {
        const auto value = database.Find(std::span(windows).first(depth), option);
        Require(!value || value->find('\n') == std::string::npos, "a value is one line");
        answers.emplace_back(value);
    }
    return answers;
}

/// The number of the line that is refused, if any is.
std::optional<int> Read(OptionDatabase& database, std::string_view text, int priority) {
    try {
        database.AddOptionText(text, priority);
        return std::nullopt;
    } catch (const Error& error) {
        const std::string message = error.what();
        // The message has to end in the line's number, since what follows the last space is read
        // as one. If it is no number, std::stoi throws and the run fails.
        return std::stoi(message.substr(message.rfind(' ')));
    }
}

} // namespace

void TryInput(FuzzedDataProvider& input) {
    const std::string text = RemainingText(input);
    OptionDatabase whole;
    const auto refused = Read(whole, text, 50);
    const auto answers = Answers(whole);

    OptionDatabase piecemeal;
    std::optional<int> refusedPiece;
    for (std::size_t start = 0, end = 0; start < text.size() && !refusedPiece; start = end) {
        do {
            // Without a further newline the minimum picks the last character, so end becomes
            // text.size(). A line that ends in a backslash is joined to the next: in "p\",
            // newline, "q", end goes from 3 to 4 and the two are read as one piece.
            end = std::min(text.find('\n', end), text.size() - 1) + 1;
        } while (end < text.size() && (text.substr(0, end).ends_with("\\\n") ||
                                       text.substr(0, end).ends_with("\\\r\n")));
        if (const auto line = Read(piecemeal, text.substr(start, end - start), 50)) {
            refusedPiece = *line + std::ranges::count(text.substr(0, start), '\n');
        }
    }
    Require(refusedPiece == refused, "an error names its own line");
    // The pieces stop at the first refusal, so this also compares what both databases keep from
    // the lines before it.
    Require(Answers(piecemeal) == answers, "a line means the same by itself");

    Read(whole, text, 50);
    Require(Answers(whole) == answers, "reading a file again changes nothing");
    // "*x" fits the option at each depth, but 49 is below the 50 of the text. Only windows without
    // an answer may get "low".
    Read(whole, "*x: low\n", 49);
    const auto withDefault = Answers(whole);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        Require(withDefault[i] == answers[i].value_or("low"), "a lower priority only fills gaps");
    }
}

} // namespace jm::fuzz
