#include "core/draw/gchar.h"

#include "tcl/error.h"

#include <algorithm>
#include <array>

namespace jm {
namespace {

struct NamedGlyph {
    std::string_view name;
    int code;
};

constinit auto glyphs = std::to_array<NamedGlyph>({
    {"ulcorner", 218}, {"llcorner", 192}, {"urcorner", 191}, {"lrcorner", 217}, {"ltee", 195},
    {"rtee", 180},     {"btee", 193},     {"ttee", 194},     {"hline", 196},    {"vline", 179},
    {"plus", 197},     {"s1", '-'},       {"s9", '_'},       {"diamond", 197},  {"ckboard", 178},
    {"degree", 248},   {"plminus", 241},  {"bullet", 249},   {"larrow", '<'},   {"rarrow", '>'},
    {"darrow", 'v'},   {"uarrow", '^'},   {"board", '#'},    {"lantern", '#'},  {"block", '#'},
});
static_assert(glyphs.size() == static_cast<std::size_t>(GChar::block) + 1);

} // namespace

GChar ParseGChar(std::string_view name) {
    const auto* const found = std::ranges::find(glyphs, name, &NamedGlyph::name);
    if (found == glyphs.end()) {
        throw Error(R"(bad gchar "{}")", name);
    }
    return static_cast<GChar>(found - glyphs.begin());
}

int Jm_GetGChar(GChar name) {
    return glyphs.at(static_cast<std::size_t>(name)).code;
}

void Jm_SetGChar(GChar name, int code) {
    glyphs.at(static_cast<std::size_t>(name)).code = code;
}

} // namespace jm
