// Lists of tab stops, as the -tabs option of the widget and of a tag gives them.
#pragma once

#include "base/numbers.h"

#include <string_view>
#include <vector>

namespace jm {

enum class TabAlignment { left, right, center, numeric };

struct TabStop {
    Wide column;
    TabAlignment alignment = TabAlignment::left;
};

/// With none there is a stop every eight columns.
using JmTabStops = std::vector<TabStop>;

JmTabStops JmTextParseTabs(std::string_view text);

/// The stop for the tab with this number in its row, where that tab is at column `x`. Past the end
/// of the list the last distance repeats.
TabStop FindTabStop(const JmTabStops& stops, std::size_t number, Wide x);

/// The room to keep free for a tab at `x` while the text after it is laid out up to `limit`.
Wide TabAdvance(TabStop stop, Wide x, Wide limit);

} // namespace jm
