#include "tcl/parse.h"

#include "tcl/error.h"

#include <span>

namespace jm {
namespace {

/// Runs one of the interpreter's parsers. Those word their complaints only for an interpreter, so
/// a failed parse is repeated for one that serves no other purpose.
void Parse(std::invocable<Tcl_Interp*> auto parser) {
    if (parser(nullptr) != TCL_OK) {
        static Tcl_Interp* const scribe = Tcl_CreateInterp();
        parser(scribe);
        throw Error("{}", TextOf(Tcl_GetObjResult(scribe)));
    }
}

} // namespace

std::optional<int> TryParseInt(const Obj& word) {
    int value = 0;
    double unwrapped = 0;
    const bool fits = Tcl_GetIntFromObj(nullptr, word.Get(), &value) == TCL_OK &&
                      Tcl_GetDoubleFromObj(nullptr, word.Get(), &unwrapped) == TCL_OK &&
                      unwrapped == value;
    return fits ? std::optional(value) : std::nullopt;
}

int ParseInt(const Obj& word) {
    if (const auto value = TryParseInt(word)) {
        return *value;
    }
    int wrapped = 0;
    Parse([&](Tcl_Interp* interp) { return Tcl_GetIntFromObj(interp, word.Get(), &wrapped); });
    throw Error("integer value too large to represent");
}

double ParseDouble(const Obj& word) {
    double value = 0;
    Parse([&](Tcl_Interp* interp) { return Tcl_GetDoubleFromObj(interp, word.Get(), &value); });
    return value;
}

bool ParseBoolean(const Obj& word) {
    const char* text = Tcl_GetString(word.Get());
    int value = 0;
    Parse([&](Tcl_Interp* interp) { return Tcl_GetBoolean(interp, text, &value); });
    return value != 0;
}

std::vector<std::string> SplitList(const Obj& list) {
    int count = 0;
    Tcl_Obj** elements = nullptr;
    Parse([&](Tcl_Interp* interp) {
        return Tcl_ListObjGetElements(interp, list.Get(), &count, &elements);
    });
    std::vector<std::string> words;
    for (Tcl_Obj* element : std::span(elements, static_cast<std::size_t>(count))) {
        words.emplace_back(TextOf(element));
    }
    return words;
}

} // namespace jm
