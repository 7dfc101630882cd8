// The tree as scripts see it: its options, those of its nodes, its searches and its subcommands.

#include "core/option/values.h"
#include "core/widget/standard_options.h"
#include "tcl/parse.h"
#include "widgets/commands.h"
#include "widgets/tree.h"

namespace jm {
namespace {

using Rec = JmTreeRec;
using Node = JmTreeNodeRec;

constexpr JmOptionSpec<Rec> options[] = {
    option::activeAttributes<Rec>,
    option::attributes<Rec>,
    option::activeBackground<Rec>,
    option::activeForeground<Rec>,
    option::background<Rec>,
    option::bg<Rec>,
    option::fg<Rec>,
    option::foreground<Rec>,
    {"-height", "height", "Height", "10", coordField<&Rec::size, &Size::height>},
    option::rowSelectAttributes<Rec>,
    option::rowSelectBackground<Rec>,
    option::rowSelectForeground<Rec>,
    option::takeFocus<Rec>,
    {"-width", "width", "Width", "40", coordField<&Rec::size, &Size::width>},
    option::xScrollCommand<Rec>,
    option::yScrollCommand<Rec>,
};

Obj TagList(const Node& node) {
    Obj list;
    for (const InternedString tag : node.tags.All()) {
        list.Append(tag.Text());
    }
    return list;
}

// The names are gathered before the node is touched, and go in through SetTags rather than into
// `node.tags`, so that the tag index, the one active node and the hiding of children follow the
// new list.
void ParseTags(Node& node, std::string_view list) {
    std::vector<InternedString> tags;
    for (const std::string& name : SplitList(list)) {
        tags.push_back(Jm_InternString(name));
    }
    node.tree.SetTags(node, std::move(tags));
}

/// A single tag is not quoted.
Obj PrintTags(const Node& node) {
    // A lone tag `a b` comes back as those three characters, where a list would have to quote it.
    return node.tags.All().size() == 1 ? Obj(node.tags.All().front().Text()) : TagList(node);
}

// The synonyms are listed, but cannot be used: no row here has a database name.
constexpr JmOptionSpec<Node> nodeOptions[] = {
    {"-attributes", "", field<&Node::attributes>},
    {"-background", "", field<&Node::background>},
    option::bg<Node>,
    option::fg<Node>,
    {"-foreground", "", field<&Node::foreground>},
    {"-tags", "", JmCustomOptionProcs<ParseTags, PrintTags>()},
    {"-text", "", field<&Node::text>},
};

BoundOptions NodeOptions(Rec& tree, Node& node) {
    return {nodeOptions, node, tree.window};
}

/// The nodes that a search command finds.
struct Search {
    void Add(Node* node) {
        if (node) {
            found.push_back(node);
        }
    }

    Rec& tree;
    std::vector<Node*> found;
};

void SearchAll(Search& search, Args /*args*/) {
    search.found = search.tree.nodes.Matches(TreeModel::allTag);
}

void SearchNext(Search& search, Args args) {
    TreeModel& nodes = search.tree.nodes;
    Node* const match = nodes.FirstMatch(args[0]);
    // Without a match the step starts from the first top-level node, so the result is the node
    // after that one. An empty tree finds nothing, and nor does a step past the end.
    if (Node* from = match ? match : nodes.FirstTopLevel()) {
        search.Add(nodes.Next(*from));
    }
}

void SearchNearest(Search& search, Args args) {
    const Point cell{Jm_GetCoord(args.Value(0)), Jm_GetCoord(args.Value(1))};
    const ViewSpan view = search.tree.View(Axis::y);
    // A y beyond the view is cut to its last line: with first 5 and length 10, a y of 20 becomes 9
    // and gives row 14. A short tree may have no node there, hence the test against the total.
    const int row = view.first + std::min(cell.y, view.length - 1);
    if (row < view.total) {
        search.Add(&search.tree.nodes.RowAt(row));
    }
}

void SearchPrev(Search& search, Args args) {
    TreeModel& nodes = search.tree.nodes;
    Node* const match = nodes.FirstMatch(args[0]);
    // Previous gives the node itself when nothing comes before it, so a match leads to a result
    // even at the top.
    search.Add(match ? &nodes.Previous(*match) : nodes.FirstTopLevel());
}

void SearchWithtag(Search& search, Args args) {
    search.found = search.tree.nodes.Matches(args[0]);
}

constexpr Subcommand<Search> searchCommands[] = {
    {"all", 2, {0, 0}, "", SearchAll},
    {"next", 3, {1, 1}, "tagOrId", SearchNext},
    {"nearest", 3, {2, 2}, "x y", SearchNearest},
    {"prev", 1, {1, 1}, "tagOrId", SearchPrev},
    {"withtag", 1, {1, 1}, "tagOrId", SearchWithtag},
};

/// `parent` is what comes before the search command in a usage message.
std::vector<Node*> FindNodes(Rec& tree, Args args, std::string_view parent) {
    Search search{tree};
    RunSubcommand(
        searchCommands, search, args,
        {.unknown = "bad search command", .wrongArgs = "wrong # args:  must be", .parent = parent});
    // A plain return would copy a member of a local, so the move is spelled out.
    return std::move(search.found);
}

/// The first match; without one, an error that has no message.
const Node& RequireNode(Rec& tree, std::string_view tagOrId) {
    const Node* node = tree.nodes.FirstMatch(tagOrId);
    if (!node) {
        throw Error("");
    }
    return *node;
}

void TreeAddtag(Rec& tree, Args args) {
    args.Expect({2, many}, "addtags tag searchCommand ?arg arg ...?");
    const InternedString tag = Jm_InternString(args[0]);
    // The matches are collected before the first tag is set, so tagging cannot disturb the search.
    // Adding `active` to several nodes passes it along, and the last of them keeps it.
    for (Node* node : FindNodes(tree, args.Drop(1), "addtag tag")) {
        tree.nodes.AddTag(*node, tag);
    }
    tree.ScheduleRedisplay();
}

Obj TreeChildren(Rec& tree, Args args) {
    const Node& parent = args.Empty() ? tree.nodes.Root() : RequireNode(tree, args[0]);
    Obj ids;
    for (const Node& child : parent.children) {
        ids.Append(child.id);
    }
    return ids;
}

void TreeDelete(Rec& tree, Args args) {
    for (Tcl_Obj* tagOrId : args.Words()) {
        // Each word is looked up after the earlier ones have done their deleting, so nodes that
        // are gone by then are no error.
        tree.nodes.DeleteMatches(TextOf(tagOrId));
    }
    tree.ScheduleRedisplay();
}

void TreeDtag(Rec& tree, Args args) {
    // With one argument the last word is also the tagOrId, so `dtag x` takes x off the nodes that
    // bear it.
    const InternedString tag = Jm_InternString(args[args.Count() - 1]);
    tree.nodes.RemoveTagFromMatches(args[0], tag);
    tree.ScheduleRedisplay();
}

Obj TreeFind(Rec& tree, Args args) {
    Obj ids;
    for (const Node* node : FindNodes(tree, args, "find")) {
        ids.Append(node->id);
    }
    return ids;
}

Obj TreeGettags(Rec& tree, Args args) {
    const Node* node = tree.nodes.FirstMatch(args[0]);
    return node ? TagList(*node) : Obj();
}

Obj TreeInsert(Rec& tree, Args args) {
    // The first word is optional: `insert 3 -text x` puts the node under node 3, while `insert
    // -text x` has no number there, goes under the root and keeps both words as options. An empty
    // first word also means the root, but is dropped from the options.
    const auto id = ParseCInteger(args[0]);
    Node* const parent = id ? tree.nodes.WithId(*id) : &tree.nodes.Root();
    if (!parent) {
        throw Error(R"(no node with id "{}")", args[0]);
    }
    const Args pairs = args.Drop(id || args[0].empty() ? 1 : 0);
    const auto configure = [&](Node& node) {
        NodeOptions(tree, node).Jm_ApplyOptions(pairs, BoundOptions::JM_OPTION_ARGS_ONLY);
    };
    tree.ScheduleRedisplay(); // even a failure may have taken the active tag from another node
    return tree.nodes.Insert(*parent, configure).id;
}

Obj TreeNodecget(Rec& tree, Args args) {
    Node* node = tree.nodes.FirstMatch(args[0]);
    return node ? NodeOptions(tree, *node).Jm_ReportOptionValue(args[1]) : Obj();
}

Obj TreeNodeconfigure(Rec& tree, Args args) {
    const Args pairs = args.Drop(1);
    // With fewer than two further words this is a query, answered for the first match only; from
    // two on, the pairs are applied to each match.
    if (pairs.Count() < 2) {
        Node* node = tree.nodes.FirstMatch(args[0]);
        return node ? NodeOptions(tree, *node).Jm_DescribeOptions(pairs) : Obj();
    }
    tree.ScheduleRedisplay(); // what was stored before a failure shows too
    // Matches returns its own list, so a `-tags` among the pairs can remove the very tag that was
    // searched for without cutting the loop short.
    for (Node* node : tree.nodes.Matches(args[0])) {
        NodeOptions(tree, *node).Jm_ApplyOptions(pairs, BoundOptions::JM_OPTION_ARGS_ONLY);
    }
    return {};
}

Obj TreeParent(Rec& tree, Args args) {
    const Node& node = RequireNode(tree, args[0]);
    // The parent of a top-level node is the root, whose id of -1 is not for scripts, so the result
    // is empty instead.
    return node.IsTopLevel() ? Obj() : Obj(node.parent->id);
}

template <bool on>
void SelectAssign(Rec& tree, Args args) {
    tree.nodes.Select(args[0], on);
    tree.ScheduleRedisplay();
}

Obj SelectIncludes(Rec& tree, Args args) {
    return tree.nodes.IsSelected(RequireNode(tree, args[0]));
}

constexpr Subcommand<Rec> selectSubcommands[] = {
    {"clear", 1, {}, "", SelectAssign<false>},
    {"includes", 1, {}, "", SelectIncludes},
    {"set", 1, {}, "", SelectAssign<true>},
};

Obj TreeSelect(Rec& tree, Args args) {
    // Checked before the option word is looked at, so when both are wrong the error names the
    // node. The handlers get only the words after the option, so what is args[1] here is args[0]
    // there.
    if (!tree.nodes.AnyMatch(args[1])) {
        throw NoSelectableNode(args[1]);
    }
    return RunSubcommand(selectSubcommands, tree, args, {.unknown = "bad select option"});
}

// The counts in braces are of the words after the subcommand, and handlers index `args` on the
// strength of them: nodecget, with {2, 2}, reads args[0] and args[1] unchecked.
constexpr Subcommand<Rec> subcommands[] = {
    {"addtag", 1, {0, many}, "", TreeAddtag},
    {"cget", 2, {1, 1}, "option", WidgetCget<Rec>},
    {"children", 2, {0, 1}, "?tagOrId?", TreeChildren},
    {"configure", 2, {0, many}, "", WidgetConfigure<Rec>},
    {"delete", 2, {0, many}, "", TreeDelete},
    {"dtag", 2, {1, 2}, "tagOrId ?tagToDelete?", TreeDtag},
    {"find", 2, {1, many}, "searchCommand ?arg arg ...?", TreeFind},
    {"gettags", 1, {1, 1}, "tagOrId", TreeGettags},
    {"insert", 1, {1, many}, "?id? ?option value ...?", TreeInsert},
    {"nodecget", 6, {2, 2}, "tagOrId option", TreeNodecget},
    {"nodeconfigure", 6, {1, many}, "tagOrId ?option value ...?", TreeNodeconfigure},
    {"parent", 2, {1, 1}, "tagOrId", TreeParent},
    {"select", 2, {2, 2}, "option tagOrId", TreeSelect},
    {"xview", 1, {0, many}, "", TreeXview},
    {"yview", 1, {0, many}, "", TreeYview},
};

} // namespace

BoundOptions JmTreeRec::Options() {
    return {options, *this, window};
}

Obj JmTreeRec::Invoke(Args args) {
    return RunSubcommand(subcommands, *this, args, {.mustBe = wording::mustBeWide});
}

Obj Jm_TreeCreateCmd(JmAppInfo& app, Args args) {
    return CreateWidget<Rec>(app, args, {"Tree", wording::shouldBeWide});
}

} // namespace jm
