#include "text/tag_counts.h"

#include "base/open_addressing.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

namespace jm {
namespace {

constexpr std::uint32_t fewestSlots = 2;

/// Whether `size` entries leave a quarter of `capacity` slots free.
constexpr bool Fits(std::size_t size, std::size_t capacity) {
    return 4 * size <= 3 * capacity;
}

} // namespace

std::size_t JmTagSummary::HomeOf(const JmTextTagRec* tag) const {
    // Fibonacci hashing: the high bits of the product depend on all bits of the address.
    const std::uint64_t mixed = std::bit_cast<std::uintptr_t>(tag) * 0x9e3779b97f4a7c15U;
    return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(Capacity())));
}

std::size_t JmTagSummary::SlotOf(const JmTextTagRec* tag) const {
    const Slot* slots = Slots();
    std::size_t slot = HomeOf(tag);
    while (slots[slot].entry.tag && slots[slot].entry.tag != tag) {
        slot = (slot + 1) & (Capacity() - 1);
    }
    return slot;
}

int JmTagSummary::CountOf(const JmTextTagRec* tag) const {
    return empty() ? 0 : Slots()[SlotOf(tag)].entry.count;
}

int JmTagSummary::Add(const JmTextTagRec* tag, int delta) {
    std::size_t slot = empty() ? 0 : SlotOf(tag);
    if ((empty() || !Slots()[slot].entry.tag) && !Fits(size() + 1, Capacity())) {
        Resize(std::max(fewestSlots, 2 * Capacity()));
        slot = SlotOf(tag);
    }
    Entry& entry = Slots()[slot].entry;
    if (!entry.tag) {
        entry.tag = tag;
        ++table_[0].header.size;
    }
    entry.count += delta;
    const int count = entry.count;
    if (count == 0) {
        EraseSlot(slot);
    }
    return count;
}

int JmTagSummary::Remove(const JmTextTagRec* tag) {
    if (empty()) {
        return 0;
    }
    const std::size_t slot = SlotOf(tag);
    const int count = Slots()[slot].entry.count;
    if (Slots()[slot].entry.tag) {
        EraseSlot(slot);
    }
    return count;
}

void JmTagSummary::clear() {
    table_ = nullptr;
}

/// A table that falls below an eighth full shrinks to between a quarter and half full.
void JmTagSummary::EraseSlot(std::size_t slot) {
    slot = CloseHole(
        std::span(Slots(), Capacity()), slot,
        [this](const Slot& used) { return HomeOf(used.entry.tag); },
        [](const Slot& used) { return used.entry.tag != nullptr; });
    Slots()[slot].entry = {};
    const std::uint32_t left = --table_[0].header.size;
    if (left == 0) {
        clear();
    } else if (8 * left < Capacity() && Capacity() > fewestSlots) {
        Resize(std::bit_ceil(2 * left));
    }
}

void JmTagSummary::Resize(std::uint32_t capacity) {
    const std::uint32_t size = static_cast<std::uint32_t>(this->size());
    const std::span old(Slots(), Capacity());
    auto oldTable = std::exchange(table_, std::make_unique<Slot[]>(capacity + 1));
    table_[0].header = {size, capacity};
    for (const Slot& used : old) {
        if (used.entry.tag) {
            Slots()[SlotOf(used.entry.tag)].entry = used.entry;
        }
    }
}

bool operator==(const JmTagSummary& a, const JmTagSummary& b) {
    return a.size() == b.size() && std::ranges::all_of(a, [&b](const JmTagSummary::Entry& entry) {
               return b.CountOf(entry.tag) == entry.count;
           });
}

} // namespace jm
