// The syntax of option files: lines of "pattern: value", comments and continuations.

#include "core/option/database.h"
#include "tcl/error.h"

namespace jm {
namespace {

class LineScanner {
public:
    explicit LineScanner(std::string_view text) : rest_(text) {}

    [[nodiscard]] bool AtEnd() const { return rest_.empty(); }
    [[nodiscard]] int Line() const { return line_; }

    void SkipBlanks() {
        while (Accept(' ') || Accept('\t')) {
        }
    }

    /// A character other than a newline.
    bool Accept(char wanted) {
        if (!rest_.starts_with(wanted)) {
            return false;
        }
        rest_.remove_prefix(1);
        return true;
    }

    /// Either form of the end of a line. A carriage return by itself is part of its line.
    bool AcceptNewline() {
        const std::size_t length = rest_.starts_with('\n') ? 1 : rest_.starts_with("\r\n") ? 2 : 0;
        rest_.remove_prefix(length);
        line_ += length != 0 ? 1 : 0;
        return length != 0;
    }

    /// The text before `stop` or the end of the line, which continuations put off.
    std::string TakeUpTo(char stop) {
        std::string text;
        while (!AtEnd() && rest_.front() != stop && !AtNewline()) {
            const char byte = rest_.front();
            rest_.remove_prefix(1);
            if (byte != '\\' || !AcceptNewline()) {
                text += byte;
            }
        }
        return text;
    }

private:
    [[nodiscard]] bool AtNewline() const {
        return rest_.starts_with('\n') || rest_.starts_with("\r\n");
    }

    std::string_view rest_;
    int line_ = 1;
};

} // namespace

void OptionDatabase::AddOptionText(std::string_view text, int priority) {
    LineScanner scanner(text);
    for (scanner.SkipBlanks(); !scanner.AtEnd(); scanner.SkipBlanks()) {
        if (scanner.Accept('#') || scanner.Accept('!')) {
            scanner.TakeUpTo('\n');
            continue;
        }
        if (scanner.AcceptNewline()) {
            continue;
        }
        std::string pattern = scanner.TakeUpTo(':');
        pattern.erase(pattern.find_last_not_of(" \t") + 1);
        if (!scanner.Accept(':')) {
            throw Error("missing colon on line {}", scanner.Line());
        }
        scanner.SkipBlanks();
        if (scanner.AtEnd()) {
            throw Error("missing value on line {}", scanner.Line());
        }
        const std::string value = scanner.TakeUpTo('\n');
        if (!scanner.AcceptNewline()) {
            throw Error("missing newline on line {}", scanner.Line());
        }
        Jm_OptionAdd(pattern, value, priority);
    }
}

} // namespace jm
