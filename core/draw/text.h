// Measuring and drawing text, which always agree. The unit is the character, never the byte.
#pragma once

#include "base/flags.h"
#include "base/plane.h"
#include "terminal/encoding.h"
#include "terminal/surface.h"

#include <limits>
#include <string_view>

namespace jm {

struct JmWindowRec;

enum MeasureFlag : std::uint8_t {
    JM_MEASURE_WORDS = 0x01,       ///< a text that does not fit ends at the last word that does
    JM_MEASURE_ONE_OR_MORE = 0x02, ///< take a character even if none fits; its width is not counted
    JM_MEASURE_NEWLINES = 0x08,    ///< a newline is shown as an escape and does not end the row
    JM_MEASURE_NO_TABS = 0x10,     ///< tabs take no room
};

using MeasureFlags = Flags<MeasureFlag>;

struct MeasureRules {
    int start = 0;
    int limit = maxInt; ///< the greatest column at which the text may end
    int tabOrigin = 0;
    MeasureFlags flags;
};

/// The beginning of a text that was taken.
struct Measurement {
    int x = 0; ///< the column at which it ends
    std::size_t bytes = 0;
    std::size_t chars = 0;
};

/// Takes time for what fits, not for the whole text.
Measurement Jm_MeasureString(const TerminalEncoding& encoding, std::string_view text,
                             MeasureRules rules);
Measurement Jm_MeasureString(const JmWindowRec& window, std::string_view text, MeasureRules rules);

/// The first tab stop after column `x`; they lie every eight columns from `origin`.
Wide NextTabStop(Wide x, int origin);

struct DrawRules {
    int tabOrigin = 0;
    MeasureFlags flags;
};

/// The indices of some characters of a text, both included.
struct CharRange {
    std::size_t first = 0;
    std::size_t last = std::numeric_limits<std::size_t>::max();
};

/// Draws those characters, each where it lies in the whole text and with its combining marks.
/// Gives the column at which drawing ended; the right edge cuts that short.
int DrawOnSurface(Surface& surface, Style style, const TerminalEncoding& encoding,
                  std::string_view text, Point at, DrawRules rules, CharRange range);

// The same in a window, in its present style.
void Jm_DrawString(JmWindowRec& window, std::string_view text, Point at, DrawRules rules = {});
void Jm_DrawStringRange(JmWindowRec& window, std::string_view text, Point at, DrawRules rules,
                        CharRange range);

} // namespace jm
