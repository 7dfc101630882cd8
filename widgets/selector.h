// What check and radio buttons share with such entries of a menu: a global variable whose value
// selects them, and the indicator that shows it.
#pragma once

#include "core/window/window.h"
#include "tcl/variable_trace.h"

namespace jm {

enum class SelectorKind { check, radio };

/// The indicator and the blank after it.
inline constexpr int selectorWidth = 4;

class Selector {
public:
    /// `changed` runs when the variable has selected or deselected it.
    Selector(Record& owner, SelectorKind kind, std::function<void()> changed)
        : owner_(owner), kind_(kind), changed_(std::move(changed)),
          trace_(owner, [this](VariableEvent event) { Traced(event); }) {}

    /// Takes the value of the variable, or creates it, and follows it. `fallback` stands in for a
    /// missing variable name or on value. Can run any script.
    void Link(const std::string& fallback);

    [[nodiscard]] bool IsSelected() const { return selected_; }

    /// What invoking it puts into the variable.
    [[nodiscard]] const std::string& InvokedValue() const;

    void DrawIndicator(JmWindowRec& window, Point at, Style style, Color markColor) const;

    std::optional<std::string> variable; ///< present once it is linked
    std::optional<std::string> onValue;  ///< present once it is linked
    std::string offValue;                ///< always empty for the radio kind

private:
    void Traced(VariableEvent event);

    Record& owner_;
    SelectorKind kind_;
    std::function<void()> changed_;
    VariableTrace trace_;
    bool selected_ = false;
};

} // namespace jm
