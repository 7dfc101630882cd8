#include "core/option/interned_string.h"

#include "base/hash_index.h"
#include "base/string_map.h"

#include <deque>

namespace jm {

InternedString Jm_InternString(std::string_view text) {
    // Where strings never move, so that the index holds them themselves and finds one in about a
    // miss of the cache.
    static std::deque<std::string> stored;
    static BasicHashIndex<const std::string*> index;
    if (text.empty()) {
        return {};
    }
    const std::size_t hash = StringHash{}(text);
    if (const auto known =
            index.Find(hash, [&](const std::string* each) { return *each == text; })) {
        return InternedString(*known);
    }
    const std::string& added = stored.emplace_back(text);
    index.Insert(hash, &added);
    return InternedString(&added);
}

} // namespace jm
