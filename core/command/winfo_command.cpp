// The winfo command, which answers questions about windows and changes nothing.

#include "core/app.h"
#include "core/command/commands.h"
#include "core/window/placement.h"
#include "core/window/size_request.h"
#include "tcl/parse.h"

namespace jm {
namespace {

Obj PathIfAny(const JmWindowRec* window) {
    return window ? Obj(window->pathName) : Obj();
}

Obj WinfoContaining(JmAppInfo& app, Args args) {
    const Point cell{ParseInt(args.Value(0)), ParseInt(args.Value(1))};
    return PathIfAny(JmWindowAtPoint(app, cell, Among::allToplevels).window);
}

Obj WinfoExists(JmAppInfo& app, Args args) {
    return FindWindow(app, args[0]) != nullptr;
}

Obj Children(JmWindowRec& window) {
    Obj paths;
    for (const JmWindowRec* child : window.children) {
        paths.Append(child->pathName);
    }
    return paths;
}

Obj Class(JmWindowRec& window) {
    return window.className.Text();
}

Obj Depth(JmWindowRec& window) {
    return window.app.flags.Has(JM_APP_COLOR) ? 3 : 1;
}

Obj Geometry(JmWindowRec& window) {
    return Format("{}x{}+{}+{}", window.size.width, window.size.height, window.position.x,
                  window.position.y);
}

Obj IsMapped(JmWindowRec& window) {
    return window.IsMapped();
}

Obj Manager(JmWindowRec& window) {
    return window.manager ? window.manager->ManagerName() : "";
}

Obj Name(JmWindowRec& window) {
    return window.name;
}

Obj Parent(JmWindowRec& window) {
    return PathIfAny(window.parent.get());
}

Obj Toplevel(JmWindowRec& window) {
    return window.Toplevel().pathName;
}

template <Axis axis>
Obj Length(JmWindowRec& window) {
    return window.size[axis];
}

template <Axis axis>
Obj RequestedLength(JmWindowRec& window) {
    return window.requested[axis];
}

template <Axis axis>
Obj ScreenLength(JmWindowRec& window) {
    return window.app.mainWindow->size[axis];
}

template <Axis axis>
Obj Position(JmWindowRec& window) {
    return window.position[axis];
}

template <Axis axis>
Obj RootPosition(JmWindowRec& window) {
    return Jm_GetAbsolutePosition(window).origin[axis];
}

/// The row of a subcommand that puts `question` to the window it names.
template <Obj (*question)(JmWindowRec&)>
constexpr Subcommand<JmAppInfo> Ask(std::string_view name, std::size_t shortest) {
    const auto handler = [](JmAppInfo& app, Args args) {
        return question(Jm_PathToWindow(app, args[0]));
    };
    return {name, shortest, {1, 1}, "window", +handler};
}

constexpr Subcommand<JmAppInfo> subcommands[] = {
    Ask<Children>("children", 2),
    {"containing", 2, {2, 2}, "window", WinfoContaining},
    Ask<Depth>("depth", 1),
    {"exists", 1, {1, 1}, "window", WinfoExists},
    Ask<Geometry>("geometry", 1),
    Ask<Length<Axis::y>>("height", 1),
    Ask<IsMapped>("ismapped", 2),
    Ask<Manager>("manager", 1),
    Ask<Name>("name", 1),
    Ask<Class>("class", 1),
    Ask<Parent>("parent", 1),
    Ask<RequestedLength<Axis::y>>("reqheight", 4),
    Ask<RequestedLength<Axis::x>>("reqwidth", 4),
    Ask<RootPosition<Axis::x>>("rootx", 4),
    Ask<RootPosition<Axis::y>>("rooty", 5),
    Ask<ScreenLength<Axis::y>>("screenheight", 7),
    Ask<ScreenLength<Axis::x>>("screenwidth", 7),
    Ask<Toplevel>("toplevel", 1),
    Ask<Length<Axis::x>>("width", 1),
    Ask<Position<Axis::x>>("x", 1),
    Ask<Position<Axis::y>>("y", 1),
};

constexpr Wording messages{
    .missing = "option ?arg?",
    .choices = "children, class, containing, depth exists, geometry, height, ismapped, manager, "
               "name, parent, reqheight, reqwidth, rootx, rooty, screenheight, screenwidth, "
               "toplevel, width, x, or y",
    .wrongArgs = "wrong # arguments: must be",
};

} // namespace

Obj Jm_WinfoCmd(JmAppInfo& app, Args args) {
    return RunSubcommand(subcommands, app, args, messages);
}

} // namespace jm
