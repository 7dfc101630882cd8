// The -textvariable option: a global variable that holds the text of a widget.
#pragma once

#include "core/widget/widget.h"
#include "tcl/variable_trace.h"

namespace jm {

class TextVariable {
public:
    /// `take` is given each value of the variable that differs from `text`.
    TextVariable(Widget& owner, const std::string& text, std::function<void(std::string)> take)
        : owner_(owner), text_(text), take_(std::move(take)),
          trace_(owner, [this](VariableEvent event) { Traced(event); }) {}

    /// Takes the value of the variable, or creates it, and follows it. Can run any script.
    void Link();

    /// Sets the variable, if there is one, to the text. Can run any script.
    void Publish() const;

    std::string name; ///< empty for none

private:
    void Traced(VariableEvent event);
    void Offer(std::string value);

    Widget& owner_;
    const std::string& text_;
    std::function<void(std::string)> take_;
    VariableTrace trace_;
};

} // namespace jm
