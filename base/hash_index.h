// An index of entries kept elsewhere, by the hashes of their keys.
#pragma once

#include "base/open_addressing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace jm {

/// The positions of a table's entries, found by open addressing. A position is a number into
/// the table, or a pointer to an entry that never moves, which saves a search one read. Each slot
/// holds a position with part of its key's hash, so that a search reads an entry only when that
/// part matches, and growing reads no entry at all. Never more than half of the slots are in use.
template <class PositionType>
class BasicHashIndex {
public:
    using Position = PositionType;

    /// The first position whose hash is this and for which `matches` holds.
    template <class Matches>
    [[nodiscard]] std::optional<Position> Find(std::size_t hash, Matches matches) const {
        if (slots_.empty()) {
            return std::nullopt;
        }
        const auto part = static_cast<Part>(hash);
        for (std::size_t slot = First(part);; slot = Next(slot)) {
            if (slots_[slot].position == free) {
                return std::nullopt;
            }
            if (slots_[slot].part == part && matches(slots_[slot].position)) {
                return slots_[slot].position;
            }
        }
    }

    void Insert(std::size_t hash, Position position) {
        if (2 * (count_ + 1) > slots_.size()) {
            Grow();
        }
        Place({static_cast<Part>(hash), position});
        ++count_;
    }

    void Erase(std::size_t hash, Position position) {
        const std::size_t hole = CloseHole(
            std::span(slots_), SlotOf(hash, position),
            [this](const Slot& slot) { return First(slot.part); },
            [](const Slot& slot) { return slot.position != free; });
        slots_[hole].position = free;
        --count_;
    }

    /// For an entry that the table moves.
    void Renumber(std::size_t hash, Position from, Position to) {
        slots_[SlotOf(hash, from)].position = to;
    }

private:
    using Part = std::uint32_t;
    static constexpr Position free = [] {
        if constexpr (std::is_pointer_v<Position>) {
            return Position{};
        } else {
            return std::numeric_limits<Position>::max();
        }
    }();
    struct Slot {
        Part part;
        Position position = free;
    };

    [[nodiscard]] std::size_t Mask() const { return slots_.size() - 1; }
    [[nodiscard]] std::size_t First(Part part) const { return part & Mask(); }
    [[nodiscard]] std::size_t Next(std::size_t slot) const { return (slot + 1) & Mask(); }

    [[nodiscard]] std::size_t SlotOf(std::size_t hash, Position position) const {
        std::size_t slot = First(static_cast<Part>(hash));
        while (slots_[slot].position != position) {
            slot = Next(slot);
        }
        return slot;
    }

    void Place(Slot placed) {
        std::size_t slot = First(placed.part);
        while (slots_[slot].position != free) {
            slot = Next(slot);
        }
        slots_[slot] = placed;
    }

    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(16, 2 * slots_.size()));
        old.swap(slots_);
        for (const Slot slot : old) {
            if (slot.position != free) {
                Place(slot);
            }
        }
    }

    std::vector<Slot> slots_; ///< a power of two of them, or none
    std::size_t count_ = 0;
};

using HashIndex = BasicHashIndex<std::uint32_t>;

} // namespace jm
