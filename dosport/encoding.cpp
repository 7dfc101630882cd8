#include "dosport/encoding.h"

#include "base/ascii.h"
#include "base/format.h"
#include "base/words.h"

#include <cstdlib>

#include <tcl.h>

namespace jm {
namespace {

constexpr Keyword<std::string_view> localeTable[] = {
    {"gb2312-1980", "gb2312", wholeWord},
    {"ja_JP.SJIS", "shiftjis", wholeWord},
    {"ja_JP.EUC", "euc-jp", wholeWord},
    {"ja_JP.eucJP", "euc-jp", wholeWord},
    {"ja_JP.JIS", "iso2022-jp", wholeWord},
    {"ja_JP.mscode", "shiftjis", wholeWord},
    {"ja_JP.ujis", "euc-jp", wholeWord},
    {"ja_JP", "euc-jp", wholeWord},
    {"Ja_JP", "shiftjis", wholeWord},
    {"Jp_JP", "shiftjis", wholeWord},
    {"japan", "euc-jp", wholeWord},
    {"japanese", "euc-jp", wholeWord},
    {"ja", "euc-jp", wholeWord},
    {"japanese.sjis", "shiftjis", wholeWord},
    {"japanese.euc", "euc-jp", wholeWord},
    {"japanese-sjis", "shiftjis", wholeWord},
    {"japanese-ujis", "euc-jp", wholeWord},
    {"ko", "euc-kr", wholeWord},
    {"ko_KR", "euc-kr", wholeWord},
    {"ko_KR.EUC", "euc-kr", wholeWord},
    {"ko_KR.euc", "euc-kr", wholeWord},
    {"ko_KR.eucKR", "euc-kr", wholeWord},
    {"korean", "euc-kr", wholeWord},
    {"ru", "iso8859-5", wholeWord},
    {"ru_RU", "iso8859-5", wholeWord},
    {"ru_SU", "iso8859-5", wholeWord},
    {"zh", "cp936", wholeWord},
};

std::string LowerCase(std::string_view name) {
    std::string lower(name);
    lower.resize(static_cast<std::size_t>(Tcl_UtfToLower(lower.data())));
    return lower;
}

/// Empty when DOS does not say.
std::string DosCodePageName(const DosMachine& machine) {
    const auto codePage = machine.CodePage();
    return codePage ? Format("cp{}", *codePage) : "";
}

std::string_view LocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value != '\0') {
            return value;
        }
    }
    return {};
}

std::string EncodingOfLocale(std::string_view locale) {
    if (const auto listed = MatchKeyword(localeTable, locale)) {
        return std::string(*listed);
    }
    const std::size_t dot = locale.find('.');
    return dot == std::string_view::npos ? "" : LowerCase(locale.substr(dot + 1));
}

} // namespace

std::string EncodingOfCodeSet(std::string_view codeSet) {
    std::string name = LowerCase(codeSet);
    if (name.starts_with("iso-")) {
        return name.erase(3, 1);
    }
    if (name.starts_with("ibm") && IsAsciiDigit(static_cast<char32_t>(name[3]))) {
        return name.replace(0, 3, "cp");
    }
    return name.empty() || name == "ansi_x3.4-1968" ? "iso8859-1" : name;
}

void TclpSetInitialEncodings(const DosMachine& machine) {
    const std::string codeSet = EncodingOfCodeSet(DosCodePageName(machine));
    const std::string candidates[] = {codeSet, EncodingOfLocale(codeSet),
                                      EncodingOfLocale(LocaleFromEnvironment()), "cp437"};
    for (const std::string& name : candidates) {
        // The interpreter would accept an empty name, as that of its default.
        if (!name.empty() && Tcl_SetSystemEncoding(nullptr, name.c_str()) == TCL_OK) {
            return;
        }
    }
}

} // namespace jm
