/*
 * Stores the -state option and picks the style for a state. Parse accepts an unknown word as
 * normal but remembers it, and Validate later throws with that word in the message.
 */
#include "core/widget/state.h"

#include "base/words.h"
#include "tcl/error.h"

#include <algorithm>
#include <vector>

namespace jm {
namespace {

constexpr Keyword<State> states[] = {
    {"normal", State::normal, wholeWord},
    {"active", State::active, wholeWord},
    {"disabled", State::disabled, wholeWord},
};

} // namespace

StateOption StateOption::Parse(std::string_view word) {
    const auto state = MatchKeyword(states, word);
    StateOption option(state.value_or(State::normal));
    if (!state) {
        option.unknownWord_ = word;
    }
    return option;
}

std::string_view StateOption::Name() const {
    return KeywordName(states, state_);
}

void StateOption::Validate(std::initializer_list<State> allowed) {
    if (!unknownWord_ && std::ranges::find(allowed, state_) != allowed.end()) {
        return;
    }
    std::vector<std::string_view> names;
    for (const State state : allowed) {
        names.push_back(KeywordName(states, state));
    }
    // Copied before the next line resets the option, which also forgets the unknown word. That
    // lets the second Validate in Widget::ConfigureFailed pass if normal is allowed.
    const std::string word = unknownWord_.value_or(std::string(Name()));
    *this = State::normal;
    throw Error(R"(bad state value "{}":  must be {})", word, ListChoices(names));
}

Style StateStyles::For(State state) const {
    if (state == State::normal) {
        return normal;
    }
    return state == State::active ? active : disabled;
}

} // namespace jm
