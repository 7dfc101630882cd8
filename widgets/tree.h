// The tree widget: a forest of nodes, one to a row, joined by lines that show their hierarchy.
#pragma once

#include "widgets/row_widget.h"
#include "widgets/tree_model.h"

namespace jm {

struct JmTreeRec final : RowWidget {
    using RowWidget::RowWidget;

    BoundOptions Options() override;
    Obj Invoke(Args args) override;
    void Configured() override;
    void ReportView() override;
    void Display() override;
    ViewSpan View(Axis axis) override;

    TreeModel nodes;
    ViewSpan displayedView; ///< at the last redisplay
};

/// The error for a tagOrId that had to name a node.
inline Error NoSelectableNode(std::string_view tagOrId) {
    return Error(R"(can't find a selectable node "{}")", tagOrId);
}

void TreeXview(JmTreeRec& tree, Args args);
Obj TreeYview(JmTreeRec& tree, Args args);

} // namespace jm
