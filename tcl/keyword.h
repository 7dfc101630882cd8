// Words that must be among the keywords of a table.
#pragma once

#include "base/words.h"
#include "tcl/error.h"

namespace jm {

/// The value of the first keyword that `word` abbreviates. Throws the `complaint`, with the word in
/// it, if there is none.
template <class Value, std::size_t Count>
Value ParseKeyword(const Keyword<Value> (&keywords)[Count], std::string_view word,
                   FormatString<1> complaint) {
    if (const auto value = MatchKeyword(keywords, word)) {
        return *value;
    }
    throw Error(complaint, word);
}

} // namespace jm
