// Tables whose entries lie in the slot that their hash gives, or in the first free one after it.
#pragma once

#include <cstddef>
#include <span>

namespace jm {

/// Empties a slot of such a table, a power of two of slots that is never full, so that no search
/// stops short of an entry after it: each entry that follows in the same run moves back into the
/// hole unless the slot its hash gives lies after the hole. `home` gives that slot of an entry in
/// use, and `used` tells one in use. Gives the slot that is left to be freed.
template <class Slot, class Home, class Used>
[[nodiscard]] std::size_t CloseHole(std::span<Slot> slots, std::size_t hole, Home home, Used used) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = (hole + 1) & mask; used(slots[slot]); slot = (slot + 1) & mask) {
        if (((slot - home(slots[slot])) & mask) >= ((slot - hole) & mask)) {
            slots[hole] = slots[slot];
            hole = slot;
        }
    }
    return hole;
}

} // namespace jm
