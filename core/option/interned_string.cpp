#include "core/option/interned_string.h"

#include "base/string_map.h"

#include <unordered_set>

namespace jm {

InternedString Jm_InternString(std::string_view text) {
    static std::unordered_set<std::string, StringHash, std::equal_to<>> table;
    if (text.empty()) {
        return {};
    }
    const auto known = table.find(text);
    return InternedString(known != table.end() ? &*known : &*table.emplace(text).first);
}

} // namespace jm
