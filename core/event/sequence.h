// Event sequences, such as "<Escape>a": reading and printing them.
#pragma once

#include "core/event/event.h"

#include <string>
#include <string_view>
#include <vector>

namespace jm {

inline constexpr std::size_t longestSequence = 30;

struct JmEventPattern {
    static constexpr int any = 0;
    static constexpr int anyControl = -1;

    EventType type;
    int detail = any; ///< a key code, the number of a button, or one of the two above

    friend bool operator==(JmEventPattern, JmEventPattern) = default;
};

/// The most recent event first; never empty.
using EventSequence = std::vector<JmEventPattern>;

/// Throws for a malformed sequence.
EventSequence ParseEventSequence(std::string_view text);

std::string PrintEventSequence(const EventSequence& sequence);

} // namespace jm
