// A set of positions in a list. It is kept as runs, so that no operation takes time for the length
// of the list or of a range.
#pragma once

#include <vector>

namespace jm {

/// Ranges go from `first` up to, but without, `end`.
class IndexSet {
public:
    [[nodiscard]] bool Contains(int index) const;

    /// In ascending order.
    [[nodiscard]] std::vector<int> Members() const;

    void Assign(int first, int end, bool member);

    /// The list has gained this range, which is not in the set.
    void Inserted(int first, int end);

    /// The list has lost this range.
    void Erased(int first, int end);

private:
    void ShiftAfter(int index, int distance);

    std::vector<int> edges_; // strictly ascending; by turns the first of a run and its end
};

} // namespace jm
