// Subcommand tables, and the one matcher that reads them.
#pragma once

#include "base/words.h"
#include "tcl/args.h"

#include <vector>

namespace jm {

/// A function that does the work of a command on `Target`, with or without a result.
template <class Target>
class Handler {
public:
    constexpr Handler(Obj (*query)(Target&, Args)) : query_(query) {}
    constexpr Handler(void (*action)(Target&, Args)) : action_(action) {}

    Obj operator()(Target& target, Args args) const {
        if (query_) {
            return query_(target, args);
        }
        action_(target, args);
        return {};
    }

private:
    Obj (*query_)(Target&, Args) = nullptr;
    void (*action_)(Target&, Args) = nullptr;
};

/// A row of a subcommand table. A subcommand whose usage message fits no pattern takes any number
/// of words here and calls Args::Expect itself.
template <class Target>
struct Subcommand {
    std::string_view name;
    std::size_t shortest; ///< characters of the shortest abbreviation, or wholeWord
    Arity words;          ///< after the name
    std::string_view usage;
    Handler<Target> handler; ///< gets the words after the name
};

/// How the messages of a table are worded; scripts may rely on every blank.
struct Wording {
    /// The usage text when there is no subcommand.
    std::string_view missing = "option ?arg arg ...?";
    /// An unknown word gets `<unknown> "<word>"<mustBe><choices>`.
    std::string_view unknown = "bad option";
    std::string_view mustBe = ": must be ";
    /// The names of the table when left empty.
    std::string_view choices;
    /// A wrong number of words gets `<wrongArgs> "<command> <parent> <name> <usage>"`.
    std::string_view wrongArgs = wording::shouldBe;
    std::string_view parent;
    bool nameAsTyped = false;
    /// The most characters that are quoted of the command or of an unknown word.
    std::size_t longestQuote = many;

    [[nodiscard]] Error Unknown(std::string_view word,
                                std::span<const std::string_view> names) const;
    [[nodiscard]] Error WrongArgs(Args args, std::string_view name, std::string_view usage) const;
};

namespace wording {
inline constexpr std::string_view mustBeWide = ":  must be ";
}

/// Runs the first subcommand of `table` that the first word of `args` abbreviates.
template <class Table, class Target>
Obj RunSubcommand(const Table& table, Target& target, Args args, const Wording& wording = {}) {
    if (args.Empty()) {
        throw args.UsageError(wording.missing, wording::shouldBe, wording.longestQuote);
    }
    const std::string_view word = args[0];
    const Args rest = args.Drop(1);
    for (const auto& row : table) {
        if (Abbreviates(word, row.name, row.shortest)) {
            if (!row.words.Allows(rest.Count())) {
                throw wording.WrongArgs(rest, row.name, row.usage);
            }
            return row.handler(target, rest);
        }
    }
    std::vector<std::string_view> names;
    for (const auto& row : table) {
        names.push_back(row.name);
    }
    throw wording.Unknown(word, names);
}

} // namespace jm
