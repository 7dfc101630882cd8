#include "core/option/interned_string.h"

#include "base/hash_index.h"
#include "base/string_map.h"

#include <deque>

namespace jm {

InternedString Jm_InternString(std::string_view text) {
    // Where strings never move, with an index that finds one in about a miss of the cache.
    static std::deque<std::string> stored;
    static HashIndex index;
    if (text.empty()) {
        return {};
    }
    const std::size_t hash = StringHash{}(text);
    const auto known =
        index.Find(hash, [&](HashIndex::Position position) { return stored[position] == text; });
    if (known) {
        return InternedString(&stored[*known]);
    }
    index.Insert(hash, static_cast<HashIndex::Position>(stored.size()));
    return InternedString(&stored.emplace_back(text));
}

} // namespace jm
