// A set of positions in a list. It is kept as runs, in a balanced tree whose shifts are deferred,
// so that an operation takes time for the runs it changes, and never for the length of the list,
// of a range, or of what follows.
#pragma once

#include <cstdint>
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
    using Link = std::int32_t;
    static constexpr Link none = -1;

    // The edges of the runs, strictly ascending; by turns the first of a run and its end. A tree
    // of them, ordered by edge and heaped by priority.
    struct Node {
        int edge;  ///< exact, once the shifts of its ancestors have been passed down
        int shift; ///< owed to every edge of its two subtrees, not to its own
        int count; ///< of the nodes in the subtree
        std::uint32_t priority;
        Link left;
        Link right;
    };

    struct Halves {
        Link low;
        Link high;
    };

    /// How many edges lie at or before `index`.
    [[nodiscard]] int CountUpTo(int index) const;

    void ShiftAfter(int index, int distance);

    Link Make(int edge);
    void Free(Link subtree);
    void Move(Link node, int distance);
    void PassDown(Link node);
    void Recount(Link node);
    /// The edges at or before `edge`, and the others.
    Halves Split(Link tree, int edge);
    Link Join(Link low, Link high);

    std::vector<Node> nodes_;
    std::vector<Link> unused_;
    Link root_ = none;
    std::uint32_t seed_ = 1;
};

} // namespace jm
