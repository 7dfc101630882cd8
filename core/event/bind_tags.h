// Running the bindings of a window's tags for an event.
#pragma once

#include "core/event/event.h"

#include <string_view>
#include <vector>

namespace jm {

/// The window's own tags, else its path name, its class, its toplevel and "all". Views into the
/// window's records: good until a script runs.
std::vector<std::string_view> BindTagsOf(JmWindowRec& window);

void JmDispatchBindTags(JmWindowRec& window, const JmEventRec& event);

} // namespace jm
