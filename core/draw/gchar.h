// The graphic characters: names for box-drawing and symbol glyphs, whose codes scripts can change.
#pragma once

#include <cstdint>
#include <string_view>

namespace jm {

/// In the order of the bytes from 0x81 on that stand for them in text.
enum class GChar : std::uint8_t {
    ulcorner,
    llcorner,
    urcorner,
    lrcorner,
    ltee,
    rtee,
    btee,
    ttee,
    hline,
    vline,
    plus,
    s1,
    s9,
    diamond,
    ckboard,
    degree,
    plminus,
    bullet,
    larrow,
    rarrow,
    darrow,
    uarrow,
    board,
    lantern,
    block,
};

/// Throws for an unknown name.
GChar ParseGChar(std::string_view name);

int Jm_GetGChar(GChar name);
void Jm_SetGChar(GChar name, int code);

} // namespace jm
