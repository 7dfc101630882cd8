#include "core/window/window.h"

#include "base/ascii.h"
#include "core/app.h"

#include <utility>

namespace jm {
namespace {

std::string PathOf(const JmWindowRec* parent, std::string_view name) {
    if (!parent) {
        return ".";
    }
    return Format("{}.{}", parent->parent ? std::string_view(parent->pathName) : "", name);
}

/// Freeing a window lets go of its parent, which may be freed in turn, and so on up a chain of
/// windows that only their children kept. So each waits for the one before it to be freed, and the
/// stack stays as it was.
void FreeWindow(JmWindowRec* window) {
    static std::vector<std::unique_ptr<JmWindowRec>> due;
    static bool freeing = false;
    due.emplace_back(window);
    if (std::exchange(freeing, true)) {
        return;
    }
    while (!due.empty()) {
        const std::unique_ptr<JmWindowRec> next = std::move(due.back());
        due.pop_back();
    }
    freeing = false;
}

JmWindowRec& AllocWindow(JmAppInfo& app, JmWindowRec* parent, std::string_view name,
                         WindowKind kind) {
    const std::shared_ptr<JmWindowRec> window(new JmWindowRec(app, parent, name), FreeWindow);
    if (!app.windows.emplace(window->pathName, window).second) {
        throw Error(R"(window name "{}" already exists in parent)", name);
    }
    if (parent) {
        window->placeAmongSiblings = parent->children.insert(parent->children.end(), window.get());
    }
    if (kind == WindowKind::toplevel) {
        window->flags.Set(JM_WIN_TOPLEVEL);
        window->rememberedFocus = window.get();
        window->placeAmongToplevels = app.toplevels.insert(app.toplevels.end(), window.get());
    }
    return *window;
}

/// The one place where every plain pointer to a window is cleared.
void UnlinkWindow(JmWindowRec& window) {
    JmAppInfo& app = window.app;
    window.flags.Set(JM_WIN_GONE);
    window.flags.Clear(JM_WIN_MAPPED);
    window.manager.reset();
    app.bindings.Jm_DeleteAllBindings(window.pathName);
    JmOptionForgetWindow(window);
    app.windows.erase(window.pathName);
    if (window.IsToplevel()) {
        app.toplevels.erase(window.placeAmongToplevels);
    }
    if (window.parent) {
        window.parent->children.erase(window.placeAmongSiblings);
        Jm_ScheduleRefresh(window);
        RepairFocus(window);
    } else {
        ShutDown(app);
    }
}

// A script run from any step may destroy an ancestor, which comes back here for the same window.
// So each step is skipped once it has been taken, and children always go before their parent.
void DestroyChildless(JmWindowRec& window) {
    if (HasFocus(window)) {
        AnnounceFocusLoss(window.app);
    }
    if (!window.flags.Has(JM_WIN_ANNOUNCED)) {
        window.flags.Set(JM_WIN_ANNOUNCED);
        window.surface.reset();
        SendEvent(window, EventType::Destroy);
    }
    JmFreeWindowHandlers(window);
    if (!window.IsGone()) {
        UnlinkWindow(window);
    }
}

} // namespace

JmWindowRec::JmWindowRec(JmAppInfo& application, JmWindowRec* above, std::string_view ownName)
    : Record(application.interp), app(application), parent(above ? Hold(*above) : nullptr),
      name(ownName), pathName(PathOf(above, ownName)),
      enclosingToplevel_(above ? &above->Toplevel() : nullptr) {}

JmWindowRec& CreateRootWindow(JmAppInfo& app) {
    JmWindowRec& window = AllocWindow(app, nullptr, ".", WindowKind::toplevel);
    window.size = app.terminal.ScreenSize();
    window.surface.emplace(window.size);
    window.flags.Set(JM_WIN_MAPPED);
    app.mainWindow = app.focus.window = &window;
    Jm_ScheduleRefresh(window);
    return window;
}

JmWindowRec& Jm_CreateChildWindow(JmWindowRec& parent, std::string_view name, WindowKind kind) {
    if (!name.empty() && IsAsciiUpper(static_cast<char32_t>(name.front()))) {
        throw Error(R"(window name starts with an upper-case letter: "{}")", name);
    }
    if (parent.IsDying()) {
        throw Error(R"(can't create window "{}": its parent is being destroyed)", name);
    }
    return AllocWindow(parent.app, &parent, name, kind);
}

JmWindowRec& Jm_CreateWindowAtPath(JmAppInfo& app, std::string_view path, WindowKind kind) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        throw Error(R"(bad window path name "{}")", path);
    }
    JmWindowRec& parent = Jm_PathToWindow(app, dot == 0 ? "." : path.substr(0, dot));
    return Jm_CreateChildWindow(parent, path.substr(dot + 1), kind);
}

JmWindowRec* FindWindow(JmAppInfo& app, std::string_view path) {
    const auto found = app.windows.find(path);
    return found == app.windows.end() ? nullptr : found->second.get();
}

JmWindowRec& Jm_PathToWindow(JmAppInfo& app, std::string_view path) {
    JmWindowRec* window = FindWindow(app, path);
    if (!window) {
        throw Error(R"(bad window path name "{}")", path);
    }
    return *window;
}

void Jm_SetClass(JmWindowRec& window, std::string_view className) {
    window.className = Jm_InternString(className);
    JmOptionNewClass(window);
}

// It does not recurse, since every binding that it sets off may destroy other windows, and so on.
// A destruction that has begun further up the stack is carried to its end.
void Jm_DestroyWindow(JmWindowRec& window) {
    if (window.IsDying()) {
        return;
    }
    for (std::vector path{Hold(window)}; !path.empty();) {
        JmWindowRec& innermost = *path.back();
        innermost.flags.Set(JM_WIN_DESTROYING);
        if (innermost.children.empty()) {
            DestroyChildless(innermost);
            path.pop_back();
        } else {
            path.push_back(Hold(*innermost.children.front()));
        }
    }
}

} // namespace jm
