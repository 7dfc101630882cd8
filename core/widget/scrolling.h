// What scrollable widgets share: the arguments of xview and yview, and reports to scroll commands.
#pragma once

#include "base/plane.h"
#include "core/widget/widget.h"

namespace jm {

enum ScrollKind { JM_VIEW_MOVETO, JM_VIEW_PAGES, JM_VIEW_UNITS };

struct ScrollRequest {
    ScrollKind kind;
    double fraction = 0; ///< to move to; unchecked, and possibly infinite
    int count = 0;       ///< of pages or units
};

/// Parses "moveto fraction" or "scroll number units|pages", given the words after the subcommand.
ScrollRequest Jm_ParseScrollArgs(Args args);

/// The visible part of a widget's content.
struct ViewFractions {
    double first = 0;
    double last = 1;

    [[nodiscard]] std::string Text() const { return Format("{} {}", first, last); }
    friend bool operator==(ViewFractions, ViewFractions) = default;
};

/// Runs a scroll command, if there is one and the widget is alive, with the fractions appended. Its
/// error is a background error that names the `kind` of widget, such as "listbox".
void RunScrollCommand(const Widget& widget, std::string_view kind, Axis axis,
                      std::string_view command, ViewFractions view);

} // namespace jm
