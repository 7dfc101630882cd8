// How deep the deliveries of input may nest, when their bindings run the event loop.
#pragma once

#include "base/immovable.h"

#include <functional>
#include <vector>

namespace jm {

/// Counts the deliveries of input in progress. A binding that runs the event loop (`update`,
/// `vxwait`) takes the next input within itself, so a paste would nest one delivery a key until
/// the stack ran out. Past a depth the sources hold their input back, and the loops further out
/// deliver it, in order, as they unwind.
///
/// `update` needs no input to end, so deliveries nest only a little within it. Any other loop may
/// be a modal wait for a key (a dialog opened from a menu opened from a binding), so they nest much
/// deeper within those: a dialog that a paste opens while its keys already nest as deep as
/// `update` lets them still gets the keys that close it.
class InputNesting : Immovable {
public:
    static constexpr int deepestInUpdate = 16;
    static constexpr int deepest = 64;

    /// A producer of input events, such as the terminal or a replay.
    class Source : Immovable {
    public:
        /// `resume` is called once a source that was held back may deliver again.
        Source(InputNesting& nesting, std::function<void()> resume);
        ~Source();

        /// Whether an input may be delivered now; if not, the source is resumed later.
        bool MayDeliver();

    private:
        friend InputNesting;

        InputNesting& nesting_;
        std::function<void()> resume_;
        bool held_ = false;
    };

    /// One delivery in progress, for as long as it is kept.
    class Delivery : Immovable {
    public:
        explicit Delivery(InputNesting& nesting);
        ~Delivery();

    private:
        InputNesting& nesting_;
        bool outerUpdating_;
    };

    /// The loop of `update`, for as long as it is kept.
    class Updating : Immovable {
    public:
        explicit Updating(InputNesting& nesting);
        ~Updating();

    private:
        InputNesting& nesting_;
        bool outerUpdating_;
    };

private:
    [[nodiscard]] bool Admits() const;
    void ResumeHeldSources();

    int depth_ = 0;
    bool updating_ = false; // the innermost loop within the innermost delivery is `update`
    std::vector<Source*> sources_;
};

} // namespace jm
