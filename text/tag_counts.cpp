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
    return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(capacity_)));
}

std::size_t JmTagSummary::SlotOf(const JmTextTagRec* tag) const {
    std::size_t slot = HomeOf(tag);
    while (slots_[slot].tag && slots_[slot].tag != tag) {
        slot = (slot + 1) & (capacity_ - 1);
    }
    return slot;
}

int JmTagSummary::CountOf(const JmTextTagRec* tag) const {
    return size_ == 0 ? 0 : slots_[SlotOf(tag)].count;
}

int JmTagSummary::Add(const JmTextTagRec* tag, int delta) {
    std::size_t slot = size_ == 0 ? 0 : SlotOf(tag);
    if ((size_ == 0 || !slots_[slot].tag) && !Fits(size_ + 1, capacity_)) {
        Resize(std::max(fewestSlots, 2 * capacity_));
        slot = SlotOf(tag);
    }
    Entry& entry = slots_[slot];
    if (!entry.tag) {
        entry.tag = tag;
        ++size_;
    }
    entry.count += delta;
    const int count = entry.count;
    if (count == 0) {
        EraseSlot(slot);
    }
    return count;
}

int JmTagSummary::Remove(const JmTextTagRec* tag) {
    if (size_ == 0) {
        return 0;
    }
    const std::size_t slot = SlotOf(tag);
    const int count = slots_[slot].count;
    if (slots_[slot].tag) {
        EraseSlot(slot);
    }
    return count;
}

void JmTagSummary::clear() {
    slots_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

/// A table that falls below an eighth full shrinks to between a quarter and half full.
void JmTagSummary::EraseSlot(std::size_t slot) {
    slot = CloseHole(
        std::span(slots_.get(), capacity_), slot,
        [this](const Entry& entry) { return HomeOf(entry.tag); },
        [](const Entry& entry) { return entry.tag != nullptr; });
    slots_[slot] = {};
    --size_;
    if (size_ == 0) {
        clear();
    } else if (8 * size_ < capacity_ && capacity_ > fewestSlots) {
        Resize(std::bit_ceil(2 * size_));
    }
}

void JmTagSummary::Resize(std::uint32_t capacity) {
    auto old = std::exchange(slots_, std::make_unique<Entry[]>(capacity));
    const std::uint32_t oldCapacity = std::exchange(capacity_, capacity);
    for (const Entry& entry : std::span(old.get(), oldCapacity)) {
        if (entry.tag) {
            slots_[SlotOf(entry.tag)] = entry;
        }
    }
}

bool operator==(const JmTagSummary& a, const JmTagSummary& b) {
    return a.size() == b.size() && std::ranges::all_of(a, [&b](const JmTagSummary::Entry& entry) {
               return b.CountOf(entry.tag) == entry.count;
           });
}

} // namespace jm
