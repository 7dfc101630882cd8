// What scrollable widgets share: the arguments of xview and yview, the arithmetic of a view, and
// reports to scroll commands.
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

/// So many rows or columns of one page usually stay in view on the next.
inline constexpr int pageOverlap = 2;

struct ScrollRules {
    int overlap = pageOverlap;
    double rounding = 0; ///< added before a fraction of the content is truncated
};

/// The rows or columns that a window shows of a widget's content.
struct ViewSpan {
    int total = 0;
    int first = 0;
    int length = 0; ///< of the window; it may reach past the content

    [[nodiscard]] Wide End() const { return Wide{first} + length; }
    [[nodiscard]] ViewFractions Fractions() const;

    /// The nearest start that leaves no more of the window empty than it must.
    [[nodiscard]] int Limit(Wide start) const { return Confine(start, 0, Wide{total} - length); }

    /// Where a request wants the view to start.
    [[nodiscard]] Wide Target(const ScrollRequest& request, ScrollRules rules = {}) const;
};

/// Runs a scroll command at global level, if there is one and the widget is alive, with the
/// fractions appended. Its error is a background error that names the `kind` of widget, such as
/// "listbox".
void RunScrollCommand(const Widget& widget, std::string_view kind, Axis axis,
                      std::string_view command, ViewFractions view);

} // namespace jm
