/*
 * Keeps a button's selected state in step with a global variable, and draws it. Link reads or
 * creates the variable and then follows it; Traced compares later values with onValue and calls
 * changed_ when the state flips.
 */
#include "widgets/selector.h"

#include "core/draw/paint.h"
#include "core/draw/text.h"

namespace jm {

void Selector::Link(const std::string& fallback) {
    // Stopped first, so that setting the variable below does not come back through the old trace.
    trace_.Stop();
    const std::string linked = variable.value_or(fallback);
    variable = linked;
    onValue = onValue.value_or(fallback);
    const auto value = owner_.interp.GetVar(linked);
    if (!value) {
        owner_.interp.TrySetVar(linked, offValue);
    }
    // A trace that has named another variable has also linked it.
    if (variable == linked) {
        selected_ = value == onValue;
        trace_.TryFollow(linked);
    }
}

const std::string& Selector::InvokedValue() const {
    // A selected check button is turned off by its off value. Link must have run, or value()
    // throws.
    return kind_ == SelectorKind::check && selected_ ? offValue : onValue.value();
}

void Selector::DrawIndicator(JmWindowRec& window, Point at, Style style, Color markColor) const {
    const bool check = kind_ == SelectorKind::check;
    Jm_SetWindowAttributes(window, style);
    Jm_DrawString(window, check ? "[ ]" : "( )", at);
    Jm_SetWindowAttributes(window, {markColor, style.background, style.attributes});
    const Point mark = at + Point{1, 0};
    if (selected_) {
        DrawGChar(window, mark, check ? GChar::diamond : GChar::bullet);
    } else {
        Jm_DrawString(window, " ", mark);
    }
    Jm_SetWindowAttributes(window, style);
}

void Selector::Traced(VariableEvent event) {
    std::optional<std::string> value;
    if (event == VariableEvent::written) {
        // After an unset the value stays absent, which matches no on value, not even an empty one.
        value = owner_.interp.GetVar(variable.value()).value_or("");
    }
    if (selected_ != (value == onValue)) {
        selected_ = !selected_;
        changed_();
    }
}

} // namespace jm
