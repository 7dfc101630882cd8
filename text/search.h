// Searching a text, line by line, for a string or a regular expression.
#pragma once

#include "tcl/interp.h"
#include "text/index.h"

#include <optional>

namespace jm {

struct SearchRequest {
    std::string_view pattern;
    bool regexp = false;
    bool noCase = false;
    bool backwards = false;
    JmTextIndexRec start;
    std::optional<JmTextIndexRec> stop; ///< without one the search wraps round
};

struct SearchMatch {
    JmTextIndexRec index;
    std::size_t length; ///< in characters
};

/// Runs no script. Throws if a regular expression is bad.
std::optional<SearchMatch> SearchText(Interp interp, const SearchRequest& request);

} // namespace jm
