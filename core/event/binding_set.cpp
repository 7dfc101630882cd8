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
    const auto [ours, theirs] = std::ranges::mismatch(
        challenger, holder, {}, &JmEventPattern::detail, &JmEventPattern::detail);
    if (ours == challenger.end() || ours->detail == JmEventPattern::any) {
        return false;
    }
    return ours->detail != JmEventPattern::anyControl || theirs->detail == JmEventPattern::any;
}

} // namespace

std::span<const JmBinding> JmBindingSet::BindingsOf(std::string_view object) const {
    const auto found = objects_.find(object);
    return found == objects_.end() ? std::span<const JmBinding>() : found->second;
}

void JmBindingSet::Jm_CreateBinding(std::string_view object, std::string_view sequence,
                                    std::string_view script, bool append) {
    EventSequence parsed = ParseEventSequence(sequence);
    auto& bindings = objects_[std::string(object)];
    const auto known = std::ranges::find(bindings, parsed, &JmBinding::sequence);
    if (known == bindings.end()) {
        bindings.insert(bindings.begin(), {std::move(parsed), std::string(script)});
    } else {
        known->script = append ? Format("{}\n{}", known->script, script) : std::string(script);
    }
}

const JmBinding* JmBindingSet::Jm_GetBinding(std::string_view object,
                                             std::string_view sequence) const {
    try {
        const auto bindings = BindingsOf(object);
        const auto found =
            std::ranges::find(bindings, ParseEventSequence(sequence), &JmBinding::sequence);
        return found == bindings.end() ? nullptr : &*found;
    } catch (const Error&) {
        return nullptr;
    }
}

void JmBindingSet::Jm_DeleteBinding(std::string_view object, std::string_view sequence) {
    if (const JmBinding* binding = Jm_GetBinding(object, sequence)) {
        auto& bindings = objects_.find(object)->second;
        bindings.erase(bindings.begin() + (binding - bindings.data()));
    }
}

void JmBindingSet::Bind(std::string_view object, std::string_view sequence,
                        std::string_view script) {
    if (script.empty()) {
        Jm_DeleteBinding(object, sequence);
    } else {
        const bool append = script.starts_with('+');
        Jm_CreateBinding(object, sequence, script.substr(append ? 1 : 0), append);
    }
}

Obj JmBindingSet::Jm_GetAllBindings(std::string_view object) const {
    Obj sequences;
    for (const JmBinding& binding : BindingsOf(object)) {
        sequences.Append(PrintEventSequence(binding.sequence));
    }
    return sequences;
}

void JmBindingSet::Jm_DeleteAllBindings(std::string_view object) {
    if (const auto found = objects_.find(object); found != objects_.end()) {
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
    const auto bindings = BindingsOf(object);
    const auto [type, detail] = recent_.front().what;
    const JmBinding* chosen = BestMatch(bindings, {type, detail});
    if (!chosen && type == EventType::Key && detail != 0 && IsControlCode(detail)) {
        chosen = BestMatch(bindings, {type, JmEventPattern::anyControl});
    }
    return chosen ? chosen : BestMatch(bindings, {type, JmEventPattern::any});
}

const JmBinding* JmBindingSet::BestMatch(std::span<const JmBinding> bindings,
                                         JmEventPattern last) const {
    const JmBinding* best = nullptr;
    for (const JmBinding& binding : bindings) {
        if (binding.sequence.front() == last && FitsRecentEvents(binding.sequence) &&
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
        if (what.type != pattern->type) {
            continue;
        }
        const bool sameWindow = !source.owner_before(newest) && !newest.owner_before(source);
        if (!sameWindow || !DetailFits(pattern->detail, what.detail)) {
            return false;
        }
        if (++pattern == sequence.end()) {
            return true;
        }
    }
    return false;
}

} // namespace jm
