/*
 * Turns key names and mouse actions into the bytes that a terminal sends for them. KeyBytes tries
 * the forms of a name in turn, from a single character to a function key, and throws if no bytes
 * come of it. Keys that differ between terminals go through LookUp, which asks terminfo, while
 * MouseReport writes one fixed format.
 */
#include "tests/rig/input.h"

#include "base/format.h"
#include "base/utf8.h"
#include "base/words.h"

#include <stdexcept>

#include <term.h>
#include <unistd.h>

namespace jm::rig {
namespace {

constexpr Keyword<char> characterKeys[] = {
    {"Tab", '\t', wholeWord},    {"Linefeed", '\n', wholeWord},
    {"Return", '\r', wholeWord}, {"Escape", '\033', wholeWord},
    {"space", ' ', wholeWord},   {"ASCIIDelete", '\177', wholeWord},
};

constexpr Keyword<const char*> capabilities[] = {
    {"BackSpace", "kbs", wholeWord}, {"BackTab", "kcbt", wholeWord}, {"Begin", "kbeg", wholeWord},
    {"Delete", "kdch1", wholeWord},  {"Down", "kcud1", wholeWord},   {"End", "kend", wholeWord},
    {"Home", "khome", wholeWord},    {"Insert", "kich1", wholeWord}, {"Left", "kcub1", wholeWord},
    {"Next", "knp", wholeWord},      {"Prior", "kpp", wholeWord},    {"Right", "kcuf1", wholeWord},
    {"Up", "kcuu1", wholeWord},
};

std::string LookUp(const std::string& terminalType, const std::string& capability) {
    int status = 0;
    // With a status pointer, setupterm returns an error for an unknown terminal instead of ending
    // the process.
    if (setupterm(terminalType.c_str(), STDERR_FILENO, &status) != 0) {
        return "";
    }
    const char* found = tigetstr(capability.c_str());
    // tigetstr gives null for an absent capability and -1 for a name that is no string capability.
    // The bytes are copied because del_curterm frees the originals.
    std::string bytes = found && reinterpret_cast<std::intptr_t>(found) != -1 ? found : "";
    del_curterm(cur_term);
    return bytes;
}

} // namespace

std::string KeyBytes(const std::string& terminalType, std::string_view key) {
    constexpr std::string_view control = "Control-";
    std::string bytes;
    if (CountChars(key) == 1) {
        bytes = key;
    } else if (key.starts_with(control) && key.size() == control.size() + 1) {
        // The low five bits make the control character: "c" is 0x63 and gives 0x03, as does "C".
        bytes += static_cast<char>(key.back() & 0x1f);
    } else if (const auto character = MatchKeyword(characterKeys, key)) {
        bytes += *character;
    } else if (const auto capability = MatchKeyword(capabilities, key)) {
        bytes = LookUp(terminalType, *capability);
    } else if (key.starts_with('F')) {
        // "F5" asks for "kf5". Other words with an F end up here too, find nothing and throw
        // below.
        bytes = LookUp(terminalType, Format("kf{}", key.substr(1)));
    }
    if (bytes.empty()) {
        throw std::invalid_argument(Format(R"({} has no key "{}")", terminalType, key));
    }
    return bytes;
}

std::string MouseReport(int button, bool pressed, Point cell) {
    // Button 1 pressed at {4, 2} gives "\033[<0;5;3M", as the report counts buttons from 0 and
    // cells from 1.
    return Format("\033[<{};{};{}{}", button - 1, Wide{cell.x} + 1, Wide{cell.y} + 1,
                  pressed ? 'M' : 'm');
}

} // namespace jm::rig
