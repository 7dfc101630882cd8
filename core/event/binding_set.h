// Scripts bound to event sequences, and the choice of the one that fits the recent events best.
#pragma once

#include "base/string_map.h"
#include "core/event/sequence.h"
#include "tcl/obj.h"

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace jm {

struct JmBinding {
    EventSequence sequence;
    std::string script;
};

/// An object is any word that stands for a group of windows: a path name, a class, a tag.
class JmBindingSet {
public:
    /// An empty script deletes the binding, and one that begins with "+" adds a line to it. Throws
    /// for a malformed sequence, unless it is to be deleted.
    void Bind(std::string_view object, std::string_view sequence, std::string_view script);

    /// Here a malformed sequence is merely one that is not bound.
    [[nodiscard]] const JmBinding* Jm_GetBinding(std::string_view object,
                                                 std::string_view sequence) const;

    /// The bound sequences, the newest first.
    [[nodiscard]] Obj Jm_GetAllBindings(std::string_view object) const;
    void Jm_DeleteAllBindings(std::string_view object);

    /// Makes this the newest of the recent events. `source` only tells windows apart.
    void RecordEvent(JmEventPattern event, std::weak_ptr<const void> source);

    /// The binding of `object` to run for the newest event, if any. Good until the set changes.
    [[nodiscard]] const JmBinding* ChooseBinding(std::string_view object) const;

private:
    struct RecentEvent {
        JmEventPattern what;
        std::weak_ptr<const void> source;
    };

    struct PatternHash {
        std::size_t operator()(JmEventPattern pattern) const {
            return std::hash<std::uint64_t>()(
                std::uint64_t{static_cast<std::uint32_t>(pattern.type)} << 32 |
                static_cast<std::uint32_t>(pattern.detail));
        }
    };

    using Bindings = std::list<JmBinding>;
    /// The bindings of one object whose most recent pattern is the same, the oldest first.
    using Chain = std::vector<Bindings::iterator>;

    struct ObjectBindings {
        Bindings newestFirst;
        std::unordered_map<JmEventPattern, Chain, PatternHash> chains; // by the most recent pattern
    };

    void Jm_CreateBinding(std::string_view object, std::string_view sequence,
                          std::string_view script, bool append);
    void Jm_DeleteBinding(std::string_view object, std::string_view sequence);

    [[nodiscard]] const JmBinding* BestMatch(const Chain& chain) const;
    [[nodiscard]] bool FitsRecentEvents(const EventSequence& sequence) const;

    StringMap<ObjectBindings> objects_;
    std::deque<RecentEvent> recent_; // the newest first
};

} // namespace jm
