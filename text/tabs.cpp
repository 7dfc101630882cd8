#include "text/tabs.h"

#include "base/utf8.h"
#include "base/words.h"
#include "core/draw/text.h"
#include "core/option/values.h"
#include "tcl/error.h"
#include "tcl/keyword.h"
#include "tcl/parse.h"

#include <algorithm>

namespace jm {
namespace {

constexpr Keyword<TabAlignment> alignments[] = {
    {"left", TabAlignment::left},
    {"right", TabAlignment::right},
    {"center", TabAlignment::center},
    {"numeric", TabAlignment::numeric},
};

bool StartsWithLetter(std::string_view word) {
    return !word.empty() && Tcl_UniCharIsAlpha(static_cast<int>(DecodeChar(word).code)) != 0;
}

TabAlignment ParseAlignment(std::string_view word) {
    return ParseKeyword(alignments, word,
                        R"(bad tab alignment "{}": must be left, right, center, or numeric)");
}

} // namespace

JmTabStops JmTextParseTabs(std::string_view text) {
    JmTabStops stops;
    const std::vector<std::string> words = SplitList(text);
    for (auto word = words.begin(); word != words.end();) {
        stops.push_back({Jm_GetCoord(*word++)});
        if (word != words.end() && StartsWithLetter(*word)) {
            stops.back().alignment = ParseAlignment(*word++);
        }
    }
    return stops;
}

TabStop FindTabStop(const JmTabStops& stops, std::size_t number, Wide x) {
    if (stops.empty()) {
        return {NextTabStop(x, 0)};
    }
    if (number < stops.size()) {
        return stops[number];
    }
    TabStop stop = stops.back();
    const Wide distance = stop.column - (stops.size() > 1 ? stops.end()[-2].column : 0);
    stop.column = Saturate(stop.column + Saturate(number - stops.size() + 1) * distance);
    return stop;
}

Wide TabAdvance(TabStop stop, Wide x, Wide limit) {
    const Wide before = stop.column - x;
    Wide room = before;
    if (stop.alignment == TabAlignment::right) {
        room = 0;
    } else if (stop.alignment == TabAlignment::center) {
        room = before - (limit - stop.column);
    }
    return std::max<Wide>(room, 1);
}

} // namespace jm
