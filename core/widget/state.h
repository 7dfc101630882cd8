// The -state option, and the look that goes with each state.
#pragma once

#include "core/option/option_types.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace jm {

enum class State { normal, active, disabled };

/// Takes any word, so that the other options of a `configure` are stored before it is refused.
/// A word that names no state counts as "normal".
class StateOption {
public:
    StateOption(State state = State::normal) : state_(state) {}
    static StateOption Parse(std::string_view word);

    [[nodiscard]] State Value() const { return state_; }
    [[nodiscard]] std::string_view Name() const;
    bool operator==(State state) const { return state_ == state; }

    /// Unless the word was one of these, falls back to "normal" and throws.
    void Validate(std::initializer_list<State> allowed = {State::normal, State::active,
                                                          State::disabled});

private:
    State state_;
    std::optional<std::string> unknownWord_;
};

template <>
struct OptionType<StateOption> : Conversion<StateOption::Parse, &StateOption::Name> {};

struct StateStyles {
    Style normal;
    Style active;
    Style disabled;

    [[nodiscard]] Style For(State state) const;
};

} // namespace jm
