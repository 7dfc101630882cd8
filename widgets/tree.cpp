/*
 * Shows the visible nodes of a tree, one per window row, and scrolls them vertically. The top
 * index lives in the model, and ScrollTo moves it and marks the view as changed. Display draws
 * from that index down, and ReportView tells the scroll command when the first row or the number
 * of rows differs from what was last displayed.
 */
#include "widgets/tree.h"

#include "core/draw/paint.h"
#include "core/window/size_request.h"

namespace jm {
namespace {

using Node = JmTreeNodeRec;

constexpr int columnsPerLevel = 2;

void ScrollTo(JmTreeRec& tree, Wide position) {
    const ViewSpan view = tree.View(Axis::y);
    // The position may lie out of range, as when See centres a node near the top; Limit brings it
    // back, and an unchanged top costs no redisplay.
    if (const int top = view.Limit(position); top != view.first) {
        tree.nodes.SetTopIndex(top);
        tree.viewChanged.y = true;
        tree.ScheduleRedisplay();
    }
}

/// Centres a node of the visible order, unless it is in view.
void See(JmTreeRec& tree, std::string_view tagOrId) {
    const Node* node = tree.nodes.FirstMatch(tagOrId);
    if (!node) {
        throw NoSelectableNode(tagOrId);
    }
    const ViewSpan view = tree.View(Axis::y);
    // A node without a row, such as one under a closed parent, is found but scrolls nothing.
    const auto row = tree.nodes.RowOf(*node);
    if (row && (*row < view.first || *row >= view.End())) {
        // Row 50 in a view of 20 makes 40 the top row.
        ScrollTo(tree, *row - view.length / 2);
    }
}

GChar Connector(const Node& node) {
    // The first top-level node has nothing above it to connect to; a first child still has its
    // parent there.
    if (node.IsTopLevel() && node.IsFirstChild()) {
        return node.IsLastChild() ? GChar::hline : GChar::ulcorner;
    }
    return node.IsLastChild() ? GChar::llcorner : GChar::ltee;
}

GChar ExpandMarker(const Node& node) {
    if (node.children.empty()) {
        return GChar::hline;
    }
    return node.childrenShown ? GChar::ttee : GChar::rarrow;
}

/// Draws what lies left of a node's text, and gives the column of that.
int DrawLines(JmWindowRec& window, const Node& node, int row) {
    // Starts at the deepest ancestor whose column can be in view, which spares deep trees the ones
    // beyond the right edge. The loop ends at the root, which has no parent and gets no line.
    const int deepestInView = window.size.width / columnsPerLevel;
    for (const Node* ancestor = &node.parent->AncestorAt(deepestInView); ancestor->parent;
         ancestor = ancestor->parent) {
        // A line runs on past this row only if the ancestor has a later sibling.
        if (!ancestor->IsLastChild()) {
            DrawGChar(window, {ancestor->level * columnsPerLevel, row}, GChar::vline);
        }
    }
    // At level 1 the glyphs take columns 2 to 4 and the text starts at 6. The marker in column 4
    // stands right above the connectors of the children at level 2.
    int column = node.level * columnsPerLevel;
    for (const GChar glyph : {Connector(node), GChar::hline, ExpandMarker(node)}) {
        DrawGChar(window, {column++, row}, glyph);
    }
    return column + 1;
}

} // namespace

void TreeXview(JmTreeRec& /*tree*/, Args args) {
    if (!args.Empty()) {
        Jm_ParseScrollArgs(args); // checked, although a tree never scrolls sideways
    }
}

Obj TreeYview(JmTreeRec& tree, Args args) {
    const ViewSpan view = tree.View(Axis::y);
    if (args.Empty()) {
        return view.Fractions().Text();
    }
    if (args.Count() == 1) {
        See(tree, args[0]);
    } else {
        ScrollTo(tree, view.Target(Jm_ParseScrollArgs(args), {.rounding = 0.5}));
    }
    return {};
}

void JmTreeRec::Configured() {
    Jm_RequestGeometry(window, size);
}

ViewSpan JmTreeRec::View(Axis axis) {
    if (axis == Axis::x) {
        return {};
    }
    return {nodes.RowCount(), nodes.TopIndex(), window.size.height};
}

void JmTreeRec::ReportView() {
    if (window.IsMapped()) {
        const ViewSpan view = View(Axis::y);
        viewChanged.y |= view.total != displayedView.total || view.first != displayedView.first;
        ReportChangedViews("tree");
        // Read again, because a scroll command may have moved the view, and the older reading
        // would report that move next time.
        displayedView = View(Axis::y);
    }
}

void JmTreeRec::Display() {
    Jm_BlankToWindowEnd(window);
    const Node* const activeNode = nodes.AnyMatch(TreeModel::activeTag);
    const int top = nodes.TopIndex();
    for (int row = 0; row < std::min(window.size.height, nodes.RowCount() - top); ++row) {
        const Node& node = nodes.RowAt(top + row);
        const int column = DrawLines(window, node, row);
        Jm_SetWindowAttributes(window, RowStyle(&node == activeNode, nodes.IsSelected(node)));
        Jm_DrawString(window, node.text, {column, row}, {.flags = rowFlags});
        // Back to normal, so that the next row's lines don't take on this row's style.
        Jm_SetWindowAttributes(window, normal);
    }
}

} // namespace jm
