/*
 * Keeps each object's bindings in a list, for reporting, and in chains of iterators into that
 * list, for matching. A chain is found by the most recent pattern of its sequences, which is
 * stored first, so the recent events and a sequence are compared from the newest backwards.
 * Creating and deleting must change the list and the chains together. RecordEvent has to come
 * before ChooseBinding, which reads the newest event.
 */
#include "core/event/binding_set.h"

#include "core/event/key_names.h"
#include "tcl/error.h"

#include <algorithm>

namespace jm {
namespace {

bool DetailFits(int wanted, int actual) {
    return wanted == JmEventPattern::any || wanted == actual ||
           (wanted == JmEventPattern::anyControl && IsControlCode(actual));
}

/// The longer sequence wins, then the one that is more specific at the most recent difference.
bool Beats(const EventSequence& challenger, const EventSequence& holder) {
    if (challenger.size() != holder.size()) {
        return challenger.size() > holder.size();
    }
    // Just the details are compared, from the most recent pattern back. An exact detail ranks
    // above `anyControl`, and that above `any`; with no difference the holder stays.
    const auto [ours, theirs] = std::ranges::mismatch(
        challenger, holder, {}, &JmEventPattern::detail, &JmEventPattern::detail);
    if (ours == challenger.end() || ours->detail == JmEventPattern::any) {
        return false;
    }
    return ours->detail != JmEventPattern::anyControl || theirs->detail == JmEventPattern::any;
}

/// Here a malformed sequence is merely one that is not bound.
std::optional<EventSequence> TryParse(std::string_view sequence) {
    try {
        return ParseEventSequence(sequence);
    } catch (const Error&) {
        return std::nullopt;
    }
}

/// Where the binding of exactly this sequence is in its chain, if there.
auto FindInChain(auto& chain, const EventSequence& sequence) {
    return std::ranges::find(
        chain, sequence, [](auto binding) -> const EventSequence& { return binding->sequence; });
}

} // namespace

void JmBindingSet::Jm_CreateBinding(std::string_view object, std::string_view sequence,
                                    std::string_view script, bool append) {
    // Parsed before anything is changed, so a malformed sequence throws without leaving an empty
    // entry for the object.
    EventSequence parsed = ParseEventSequence(sequence);
    auto& bindings = objects_[std::string(object)];
    auto& chain = bindings.chains[parsed.front()];
    if (const auto known = FindInChain(chain, parsed); known != chain.end()) {
        // A script that is replaced or extended keeps its place in the list and the chain, so it
        // does not count as newly made.
        JmBinding& binding = **known;
        binding.script = append ? Format("{}\n{}", binding.script, script) : std::string(script);
    } else {
        // List iterators stay valid while other elements come and go, which lets the chain store
        // them. New bindings go to the front of the list but to the back of the chain.
        bindings.newestFirst.push_front({std::move(parsed), std::string(script)});
        chain.push_back(bindings.newestFirst.begin());
    }
}

const JmBinding* JmBindingSet::Jm_GetBinding(std::string_view object,
                                             std::string_view sequence) const {
    const auto bindings = objects_.find(object);
    if (bindings == objects_.end()) {
        return nullptr;
    }
    const auto parsed = TryParse(sequence);
    const auto chain =
        parsed ? bindings->second.chains.find(parsed->front()) : bindings->second.chains.end();
    if (chain == bindings->second.chains.end()) {
        return nullptr;
    }
    const auto found = FindInChain(chain->second, *parsed);
    return found == chain->second.end() ? nullptr : &**found;
}

void JmBindingSet::Jm_DeleteBinding(std::string_view object, std::string_view sequence) {
    // An unknown object and a malformed or unbound sequence all give null here, so deleting them
    // does nothing.
    const JmBinding* binding = Jm_GetBinding(object, sequence);
    if (!binding) {
        return;
    }
    auto& [newestFirst, chains] = objects_.find(object)->second;
    const auto chain = chains.find(binding->sequence.front());
    const auto found = std::ranges::find(chain->second, binding, [](auto each) { return &*each; });
    // The chain's entry holds the iterator needed here, so it is erased second. From this line on
    // `binding` points to nothing.
    newestFirst.erase(*found);
    chain->second.erase(found);
    // An object with no chain for a pattern and one whose last such binding was deleted thus look
    // the same to ChooseBinding.
    if (chain->second.empty()) {
        chains.erase(chain);
    }
}

void JmBindingSet::Bind(std::string_view object, std::string_view sequence,
                        std::string_view script) {
    // Tested before the "+" is cut off, so a lone "+" does not delete the binding.
    if (script.empty()) {
        Jm_DeleteBinding(object, sequence);
    } else {
        const bool append = script.starts_with('+');
        Jm_CreateBinding(object, sequence, script.substr(append ? 1 : 0), append);
    }
}

Obj JmBindingSet::Jm_GetAllBindings(std::string_view object) const {
    Obj sequences;
    if (const auto bindings = objects_.find(object); bindings != objects_.end()) {
        for (const JmBinding& binding : bindings->second.newestFirst) {
            sequences.Append(PrintEventSequence(binding.sequence));
        }
    }
    return sequences;
}

void JmBindingSet::Jm_DeleteAllBindings(std::string_view object) {
    if (const auto found = objects_.find(object); found != objects_.end()) {
        // The list goes together with the chains that point into it, so no iterator is left
        // behind.
        objects_.erase(found);
    }
}

void JmBindingSet::RecordEvent(JmEventPattern event, std::weak_ptr<const void> source) {
    if (recent_.size() == longestSequence) {
        recent_.pop_back();
    }
    recent_.push_front({event, std::move(source)});
}

const JmBinding* JmBindingSet::ChooseBinding(std::string_view object) const {
    const auto bindings = objects_.find(object);
    if (bindings == objects_.end()) {
        return nullptr;
    }
    const auto& chains = bindings->second.chains;
    const auto bestOf = [&](JmEventPattern last) {
        const auto chain = chains.find(last);
        return chain == chains.end() ? nullptr : BestMatch(chain->second);
    };
    // Needs at least one recorded event, as front() of an empty deque is undefined.
    const auto [type, detail] = recent_.front().what;
    // The newest event's own detail is tried first, then `anyControl`, then `any`, and the first
    // chain with a match decides. So a binding for "b" alone beats a longer sequence that ends in
    // `any`, since Beats compares within one chain only.
    const JmBinding* chosen = bestOf({type, detail});
    if (!chosen && type == EventType::Key && detail != 0 && IsControlCode(detail)) {
        chosen = bestOf({type, JmEventPattern::anyControl});
    }
    // If the detail is itself `any`, the first lookup has already searched that chain.
    return chosen || detail == JmEventPattern::any ? chosen : bestOf({type, JmEventPattern::any});
}

/// Ties go to the most recently made.
const JmBinding* JmBindingSet::BestMatch(const Chain& chain) const {
    const JmBinding* best = nullptr;
    // Walking from the newest back settles ties, because Beats must be strictly true to replace
    // the holder.
    for (auto newer = chain.rbegin(); newer != chain.rend(); ++newer) {
        const JmBinding& binding = **newer;
        if (FitsRecentEvents(binding.sequence) &&
            (!best || Beats(binding.sequence, best->sequence))) {
            best = &binding;
        }
    }
    return best;
}

/// Events of other types than the pattern's are passed over.
bool JmBindingSet::FitsRecentEvents(const EventSequence& sequence) const {
    const auto& newest = recent_.front().source;
    auto pattern = sequence.begin();
    for (const auto& [what, source] : recent_) {
        // For the keys "a" then "b" with a button press between them, the press is skipped and the
        // sequence fits. Another key between them would not be skipped, and ends the match below.
        if (what.type != pattern->type) {
            continue;
        }
        // Compares the owners, not the addresses, which also works after a window has died: a new
        // window at the same address has another owner.
        const bool sameWindow = !source.owner_before(newest) && !newest.owner_before(source);
        if (!sameWindow || !DetailFits(pattern->detail, what.detail)) {
            return false;
        }
        if (++pattern == sequence.end()) {
            return true;
        }
    }
    // The recorded events ran out before the sequence did.
    return false;
}

} // namespace jm
