#include "tcl/subcommand.h"

#include "base/utf8.h"

namespace jm {

Error Wording::Unknown(std::string_view word, std::span<const std::string_view> names) const {
    return Error(R"({} "{}"{}{})", unknown, FirstChars(word, longestQuote), mustBe,
                 choices.empty() ? ListChoices(names) : std::string(choices));
}

Error Wording::WrongArgs(Args args, std::string_view name, std::string_view usage) const {
    return args.UsageError(Format("{}{}{}{}{}", parent, parent.empty() ? "" : " ",
                                  nameAsTyped ? args.Subcommand() : name, usage.empty() ? "" : " ",
                                  usage),
                           wrongArgs, longestQuote);
}

} // namespace jm
