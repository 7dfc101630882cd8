#include "tcl/args.h"

#include "base/utf8.h"

namespace jm {

std::string_view Args::CommandTail() const {
    constexpr std::string_view separator = "::";
    const std::string_view name = Command();
    const std::size_t at = name.rfind(separator);
    return at == std::string_view::npos ? name : name.substr(at + separator.size());
}

Error Args::UsageError(std::string_view usage, std::string_view opening,
                       std::size_t longest) const {
    return Error(R"({} "{} {}")", opening, FirstChars(Command(), longest), usage);
}

void Args::Expect(Arity arity, std::string_view usage, std::string_view opening) const {
    if (!arity.Allows(Count())) {
        throw UsageError(usage, opening);
    }
}

} // namespace jm
