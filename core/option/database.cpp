#include "core/option/database.h"

#include "base/ascii.h"
#include "base/utf8.h"
#include "core/app.h"

#include <algorithm>
#include <tuple>

namespace jm {
namespace {

std::vector<JmOptionEntry> SplitPattern(std::string_view pattern) {
    constexpr std::size_t longestField = 100;
    std::vector<JmOptionEntry> fields;
    while (true) {
        const bool wildcard = pattern.starts_with('*');
        pattern.remove_prefix(wildcard ? 1 : 0);
        const std::size_t end = pattern.find_first_of(".*");
        fields.push_back({std::string(FirstChars(pattern.substr(0, end), longestField)), wildcard});
        if (end == std::string_view::npos) {
            return fields;
        }
        pattern.remove_prefix(pattern[end] == '.' ? end + 1 : end);
    }
}

/// Whether the fields match the subjects one for one, where a wildcard may pass over any number.
bool MatchesPath(std::span<const JmOptionEntry> fields, std::span<const NameAndClass> subjects) {
    // When a field fails, only the latest wildcard needs to be tried further on.
    std::optional<std::pair<std::size_t, std::size_t>> retry;
    std::size_t field = 0;
    for (std::size_t subject = 0; subject < subjects.size();) {
        if (field < fields.size() && fields[field].wildcard) {
            retry = {field, subject + 1};
        }
        if (field < fields.size() && fields[field].Matches(subjects[subject])) {
            ++field;
            ++subject;
        } else if (retry) {
            std::tie(field, subject) = *retry;
        } else {
            return false;
        }
    }
    return field == fields.size();
}

} // namespace

bool JmOptionEntry::Matches(NameAndClass subject) const {
    const bool namesClass = !text.empty() && IsAsciiUpper(static_cast<char32_t>(text.front()));
    return text == (namesClass ? subject.className : subject.name);
}

void OptionDatabase::Jm_OptionAdd(std::string_view pattern, std::string_view value, int priority) {
    Rule rule{SplitPattern(pattern), std::string(value), {priority, added_++}};
    auto& rules = rules_[rule.fields.back().text];
    const auto known = std::ranges::find(rules, rule.fields, &Rule::fields);
    if (known == rules.end()) {
        rules.push_back(std::move(rule));
    } else if (rule.rank > known->rank) {
        *known = std::move(rule);
    }
}

bool OptionDatabase::Mentions(NameAndClass option) const {
    return !rules_.empty() && (rules_.contains(option.name) || rules_.contains(option.className));
}

std::optional<std::string_view> OptionDatabase::Find(std::span<const NameAndClass> path,
                                                     NameAndClass option) const {
    std::vector<NameAndClass> subjects(path.begin(), path.end());
    subjects.push_back(option);
    const Rule* best = nullptr;
    for (const std::string_view last : {option.name, option.className}) {
        const auto candidates = rules_.find(last);
        if (candidates == rules_.end()) {
            continue;
        }
        for (const Rule& rule : candidates->second) {
            if ((!best || rule.rank > best->rank) && MatchesPath(rule.fields, subjects)) {
                best = &rule;
            }
        }
    }
    return best ? std::optional<std::string_view>(best->value) : std::nullopt;
}

std::optional<std::string_view> Jm_OptionGet(const JmWindowRec& window, std::string_view name,
                                             std::string_view className) {
    const OptionDatabase& database = window.app.options;
    if (!database.Mentions({name, className})) {
        return std::nullopt;
    }
    std::vector<NameAndClass> path;
    for (const JmWindowRec* step = &window; step; step = step->parent.get()) {
        path.push_back({step->name, step->className.Text()});
    }
    std::ranges::reverse(path);
    return database.Find(path, {name, className});
}

} // namespace jm
