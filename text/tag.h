// A tag: a named set of display options for the characters that carry it.
#pragma once

#include "base/words.h"
#include "core/option/values.h"
#include "text/tabs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace jm {

enum class WrapMode { character, none, word };

inline constexpr Keyword<WrapMode> wrapModes[] = {
    {"char", WrapMode::character, wholeWord},
    {"none", WrapMode::none, wholeWord},
    {"word", WrapMode::word, wholeWord},
};

/// An option as a script wrote it, and the value last read from it. An empty text sets nothing;
/// any other sets the value, even after a text that could not be read.
template <class Value>
struct TagSetting {
    std::string text;
    Value value{};

    [[nodiscard]] const Value& ValueOr(const Value& unset) const {
        return text.empty() ? unset : value;
    }
};

/// Only the order of priorities counts, not their numbers.
using TagPriority = std::uint64_t;

/// The settings that shape whole lines, which few tags are given.
struct TagLayout {
    TagSetting<Justify> justify;
    TagSetting<int> lmargin1;
    TagSetting<int> lmargin2;
    TagSetting<int> rmargin;
    TagSetting<JmTabStops> tabs;
    TagSetting<WrapMode> wrap;
};

/// Small, so that many tags take little memory: its layout lies out of line.
struct JmTextTagRec {
    std::string name;
    TagPriority priority = 0;       ///< where tags disagree, the highest wins
    JmTextTagRec* lower = nullptr;  ///< the next in priority below it, if any
    JmTextTagRec* higher = nullptr; ///< and above it
    bool affectsDisplay = false;

    std::optional<Color> foreground;
    std::optional<Color> background;
    std::optional<Attributes> attributes;
    std::unique_ptr<TagLayout> layout; ///< null until one of its settings is given

    /// Where it has none, the settings that set nothing.
    [[nodiscard]] const TagLayout& Layout() const {
        static const TagLayout none;
        return layout ? *layout : none;
    }

    [[nodiscard]] Style AppliedTo(Style style) const {
        return {foreground.value_or(style.foreground), background.value_or(style.background),
                attributes.value_or(style.attributes)};
    }
};

} // namespace jm
