// Arithmetic on numbers that scripts choose: it stops at the limits of int and never overflows.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace jm {

/// Holds any sum or product of two ints. Compute in it, then Saturate.
using Wide = std::int64_t;

inline constexpr int minInt = std::numeric_limits<int>::min();
inline constexpr int maxInt = std::numeric_limits<int>::max();

template <std::integral T>
constexpr int Saturate(T value) {
    if (std::cmp_less(value, minInt)) {
        return minInt;
    }
    return std::cmp_greater(value, maxInt) ? maxInt : static_cast<int>(value);
}

/// Truncates toward zero. Not-a-number, as from zero times infinity, gives 0.
inline int Saturate(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, minInt, maxInt));
}

/// Like std::clamp, but the range may be empty, and then `low` wins.
constexpr int Confine(Wide value, Wide low, Wide high) {
    return Saturate(std::max(low, std::min(value, high)));
}

} // namespace jm
