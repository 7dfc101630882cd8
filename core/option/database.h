// The option database: patterns such as "*Button.background", with values and priorities.
#pragma once

#include "base/string_map.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace jm {

struct JmWindowRec;

/// What a pattern's field is compared with: the class if the field is capitalised, else the name.
struct NameAndClass {
    std::string_view name;
    std::string_view className;
};

/// One field of a pattern.
struct JmOptionEntry {
    std::string text;
    bool wildcard = false; ///< it follows a "*", so windows before it may be passed over

    [[nodiscard]] bool Matches(NameAndClass subject) const;
    friend bool operator==(const JmOptionEntry&, const JmOptionEntry&) = default;
};

/// Keeps nothing from one look-up to the next.
class OptionDatabase {
public:
    /// `priority` is from 0 to 100.
    void Jm_OptionAdd(std::string_view pattern, std::string_view value, int priority);

    /// Adds the lines of an option file. When it throws, those before the bad one stay added.
    void AddOptionText(std::string_view text, int priority);

    void Clear() { rules_.clear(); }

    /// Whether any pattern ends in this option.
    [[nodiscard]] bool Mentions(NameAndClass option) const;

    /// The value with the highest priority, and of those the last added, among the patterns that
    /// match. `path` runs from the main window down. The view is good until the database changes.
    [[nodiscard]] std::optional<std::string_view> Find(std::span<const NameAndClass> path,
                                                       NameAndClass option) const;

private:
    struct Rule {
        std::vector<JmOptionEntry> fields;
        std::string value;
        std::pair<int, std::size_t> rank; // priority, then order of adding
    };

    StringMap<std::vector<Rule>> rules_; // by the text of their last field
    std::size_t added_ = 0;
};

std::optional<std::string_view> Jm_OptionGet(const JmWindowRec& window, std::string_view name,
                                             std::string_view className);

} // namespace jm
