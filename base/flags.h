// A type-safe set of the single-bit values of one enumeration.
#pragma once

#include <initializer_list>
#include <type_traits>

namespace jm {

template <class Enum>
class Flags {
public:
    constexpr Flags() = default;
    constexpr Flags(Enum flag) : bits_(static_cast<Bits>(flag)) {}
    constexpr Flags(std::initializer_list<Flags> members) {
        for (const Flags member : members) {
            Set(member);
        }
    }

    [[nodiscard]] constexpr bool Empty() const { return bits_ == 0; }

    /// Whether every flag of `other` is in the set.
    [[nodiscard]] constexpr bool Has(Flags other) const {
        return (bits_ & other.bits_) == other.bits_;
    }

    constexpr void Set(Flags other, bool on = true) {
        bits_ = static_cast<Bits>(on ? bits_ | other.bits_ : bits_ & ~other.bits_);
    }
    constexpr void Clear(Flags other) { Set(other, false); }

    friend constexpr Flags operator|(Flags left, Flags right) { return {left, right}; }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    using Bits = std::underlying_type_t<Enum>;
    Bits bits_ = 0;
};

} // namespace jm
