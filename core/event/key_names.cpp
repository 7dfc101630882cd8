/*
 * Translates between key names and key codes by searching one table, which is built at the first
 * call and then kept. Names are looked up from its front and codes from its back, so the order of
 * the rows decides which of several names for a code is printed. Control codes without a row get a
 * computed name instead.
 */
#include "core/event/key_names.h"

#include "base/ascii.h"
#include "base/utf8.h"
#include "tcl/error.h"

#include <algorithm>

namespace jm {
namespace {

struct Key {
    std::string name;
    int code;
};

/// The names of the printable ASCII characters other than letters and digits, in code order.
constexpr std::string_view punctuationNames[] = {
    "space",     "exclam",       "quotedbl",    "numbersign", "dollar",    "percent",
    "ampersand", "quoteright",   "parenleft",   "parenright", "asterisk",  "plus",
    "comma",     "minus",        "period",      "slash",      "colon",     "semicolon",
    "less",      "equal",        "greater",     "question",   "at",        "bracketleft",
    "backslash", "bracketright", "asciicircum", "underscore", "quoteleft", "braceleft",
    "bar",       "braceright",   "asciitilde"};

// L1 to L10 share the codes of F11 to F20, and R1 to R15 those of F21 to F35. The F row goes in
// second, so code 275 can be given as L1 or F11 but prints as F11.
void AddFunctionKeys(std::vector<Key>& keys) {
    constexpr int f0 = 264;
    for (int n = 1; n <= 35; ++n) {
        if (n > 10) {
            keys.push_back({n > 20 ? Format("R{}", n - 20) : Format("L{}", n - 10), f0 + n});
        }
        keys.push_back({Format("F{}", n), f0 + n});
    }
}

void AddPrintableKeys(std::vector<Key>& keys) {
    const auto* punctuation = std::begin(punctuationNames);
    // The cursor advances just for characters that are neither letters nor digits, so
    // punctuationNames needs exactly one entry for each of those.
    for (char code = ' '; code <= '~'; ++code) {
        keys.push_back({IsAsciiAlnum(static_cast<char32_t>(code)) ? std::string{code}
                                                                  : std::string(*punctuation++),
                        code});
    }
}

/// Of two rows with one code, the later names it.
const std::vector<Key>& KeyTable() {
    static const auto table = [] {
        std::vector<Key> keys{
            {"BackSpace", 263}, {"Delete", 330}, {"Tab", 9},           {"Linefeed", 10},
            {"Return", 13},     {"Escape", 27},  {"ASCIIDelete", 127}, {"Home", 262},
            {"Left", 260},      {"Up", 259},     {"Right", 261},       {"Down", 258},
            {"Prior", 339},     {"Next", 338},   {"End", 358},         {"Begin", 352},
            {"Select", 383},    {"Print", 346},  {"Execute", 355},     {"Insert", 331},
            {"Undo", 406},      {"Redo", 369},   {"Menu", 367},        {"Find", 370},
            {"BackTab", 351},   {"Cancel", 353}, {"Help", 361}};
        AddFunctionKeys(keys);
        keys.push_back({"Suspend", 405});
        AddPrintableKeys(keys);
        return keys;
    }();
    return table;
}

} // namespace

// Case matters: "a" gives 97 and "A" gives 65. Computed names such as "Control-A" have no row and
// give nullopt.
std::optional<int> Jm_KeyCodeOfName(std::string_view name) {
    const auto key = std::ranges::find(KeyTable(), name, &Key::name);
    return key == KeyTable().end() ? std::nullopt : std::optional(key->code);
}

std::optional<std::string> Jm_KeyName(int keyCode) {
    const auto key = std::ranges::find(KeyTable().rbegin(), KeyTable().rend(), keyCode, &Key::code);
    if (key != KeyTable().rend()) {
        return key->name;
    }
    // Reached when no row has the code: 9 has already become Tab, while 1 becomes Control-A, since
    // 1 + 64 is 65.
    if (IsControlCode(keyCode)) {
        return Format("{}{}", controlPrefix, static_cast<char>(keyCode + controlOffset));
    }
    return std::nullopt;
}

std::vector<std::string> Jm_ListKeyNames() {
    std::vector<std::string> names;
    for (int code = 1; IsControlCode(code); ++code) {
        // Codes 1 to 26 are listed in lower case, and 27 to 31 as the character 64 above them, so
        // 27 gives "Control-[".
        const auto letter = static_cast<char>(code <= 26 ? 'a' + code - 1 : code + controlOffset);
        names.push_back(Format("{}{}", controlPrefix, letter));
    }
    for (const Key& key : KeyTable()) {
        names.push_back(key.name);
    }
    return names;
}

void Jm_CheckKeyName(std::string_view name) {
    // Characters are counted, not bytes, so a single multi-byte character passes.
    if (name.starts_with(controlPrefix) && CountChars(name) != controlPrefix.size() + 1) {
        throw Error(R"(invalid key symbol "{}")", name);
    }
}

} // namespace jm
