#include "widgets/index_set.h"

#include <algorithm>

namespace jm {

bool IndexSet::Contains(int index) const {
    return (std::ranges::upper_bound(edges_, index) - edges_.begin()) % 2 != 0;
}

std::vector<int> IndexSet::Members() const {
    std::vector<int> members;
    for (std::size_t run = 0; run < edges_.size(); run += 2) {
        for (int index = edges_[run]; index < edges_[run + 1]; ++index) {
            members.push_back(index);
        }
    }
    return members;
}

void IndexSet::Assign(int first, int end, bool member) {
    if (first >= end) {
        return;
    }
    const bool edgeAtFirst = Contains(first - 1) != member;
    const bool edgeAtEnd = Contains(end) != member;
    auto place = edges_.erase(std::ranges::lower_bound(edges_, first),
                              std::ranges::upper_bound(edges_, end));
    if (edgeAtEnd) {
        place = edges_.insert(place, end);
    }
    if (edgeAtFirst) {
        edges_.insert(place, first);
    }
}

void IndexSet::Inserted(int first, int end) {
    ShiftAfter(first, end - first);
    Assign(first, end, false);
}

void IndexSet::Erased(int first, int end) {
    // Made like what follows it, the range has no edge left that could collide with another.
    Assign(first, end, Contains(end));
    ShiftAfter(first, first - end);
}

void IndexSet::ShiftAfter(int index, int distance) {
    std::for_each(std::ranges::upper_bound(edges_, index), edges_.end(),
                  [distance](int& edge) { edge += distance; });
}

} // namespace jm
