/*
 * Keeps a widget's text and a global variable equal, in both directions.
 */
#include "widgets/text_variable.h"

namespace jm {

void TextVariable::Link() {
    trace_.Stop();
    if (name.empty()) {
        return;
    }
    // A copy, because a script run below can change name.
    const std::string linked = name;
    auto value = owner_.interp.GetVar(linked);
    if (!value) {
        Publish();
    }
    // A trace that has named another variable has also linked it.
    if (name == linked) {
        if (value) {
            Offer(std::move(*value));
        }
        trace_.TryFollow(linked);
    }
}

void TextVariable::Publish() const {
    if (!name.empty() && owner_.IsAlive()) {
        owner_.interp.TrySetVar(name, text_);
    }
}

void TextVariable::Traced(VariableEvent event) {
    if (event == VariableEvent::unset) {
        // An unset variable is created again from the text.
        Publish();
    } else {
        Offer(owner_.interp.GetVar(name).value_or(""));
    }
}

void TextVariable::Offer(std::string value) {
    // Ignoring equal values stops a Publish from returning as a change.
    if (value != text_) {
        take_(std::move(value));
    }
}

} // namespace jm
