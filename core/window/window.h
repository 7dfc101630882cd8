// The tree of windows: their record, and creating, finding and destroying them.
#pragma once

#include "base/flags.h"
#include "base/plane.h"
#include "core/event/event.h"
#include "core/option/interned_string.h"
#include "tcl/record.h"
#include "terminal/surface.h"

#include <algorithm>
#include <concepts>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jm {

struct JmAppInfo;
class JmGeomType;

enum WindowFlag : std::uint8_t {
    JM_WIN_MAPPED = 0x01,
    JM_WIN_BORDER = 0x02, ///< its children are laid out one cell in from every edge
    JM_WIN_TOPLEVEL = 0x04,
    JM_WIN_CURSOR = 0x08,    ///< it shows the cursor while it has the focus
    JM_WIN_ANNOUNCED = 0x10, ///< its Destroy event has been sent
    JM_WIN_DESTROYING = 0x20,
    JM_WIN_GONE = 0x40, ///< it has left the tree; only a hold keeps the record
};

/// Windows in stacking order, the topmost first.
using WindowList = std::list<JmWindowRec*>;

/// Every service may be called on a window that was destroyed meanwhile, and then does no harm.
struct JmWindowRec final : Record {
    JmWindowRec(JmAppInfo& application, JmWindowRec* above, std::string_view ownName);

    [[nodiscard]] bool IsMapped() const { return flags.Has(JM_WIN_MAPPED); }
    [[nodiscard]] bool IsToplevel() const { return flags.Has(JM_WIN_TOPLEVEL); }
    /// From the start of its destruction on.
    [[nodiscard]] bool IsDying() const { return flags.Has(JM_WIN_DESTROYING); }
    [[nodiscard]] bool IsGone() const { return flags.Has(JM_WIN_GONE); }
    [[nodiscard]] int BorderInset() const { return flags.Has(JM_WIN_BORDER) ? 1 : 0; }

    /// The nearest toplevel at or above it.
    [[nodiscard]] JmWindowRec& Toplevel() { return IsToplevel() ? *this : *enclosingToplevel_; }

    JmAppInfo& app;
    const std::shared_ptr<JmWindowRec> parent; ///< none only for the main window
    const std::string name;
    const std::string pathName;
    InternedString className;
    Flags<WindowFlag> flags;

    WindowList children;
    WindowList::iterator placeAmongSiblings;
    WindowList::iterator placeAmongToplevels;
    JmWindowRec* rememberedFocus = nullptr; ///< of a toplevel: itself or a window in it

    std::vector<JmWindowHandler> handlers;
    std::vector<std::string> bindTags; ///< none means the default tags

    std::shared_ptr<JmGeomType> manager;
    Size requested{1, 1};
    Point position;     ///< within the parent; of a toplevel, on the screen
    Point screenOrigin; ///< while it is mapped, that of its top left cell; its walks keep it so
    Size size{1, 1};

    std::optional<Surface> surface; ///< while it is mapped
    Style style;
    Style pen; ///< the style as it is drawn
    Point cursor;
    int optionLevel = -1; ///< where the option database keeps the nodes of its path; -1 for none

private:
    /// The nearest toplevel above it, an ancestor that the parent keeps alive. Known from the
    /// start, so that no question about it takes the depth of the tree to answer.
    JmWindowRec* const enclosingToplevel_;
};

enum class WindowKind { child, toplevel };

/// The record of ".", mapped over the whole screen and holding the focus.
JmWindowRec& CreateRootWindow(JmAppInfo& app);

/// An unmapped window at the bottom of the stacking order. Throws if the name cannot be used.
JmWindowRec& Jm_CreateChildWindow(JmWindowRec& parent, std::string_view name, WindowKind kind);
JmWindowRec& Jm_CreateWindowAtPath(JmAppInfo& app, std::string_view path, WindowKind kind);

JmWindowRec* FindWindow(JmAppInfo& app, std::string_view path);

/// Throws if there is no such window.
JmWindowRec& Jm_PathToWindow(JmAppInfo& app, std::string_view path);

void Jm_SetClass(JmWindowRec& window, std::string_view className);

/// Destroys the descendants and then the window, unless that has begun already. Destroying the
/// main window shuts the toolkit down.
void Jm_DestroyWindow(JmWindowRec& window);

/// The order of siblings in a walk: as they are stacked from the top, or from the bottom up.
enum class Order { topmostFirst, bottomFirst };

/// Visits a window and its descendants, except toplevels, each before its children. If `enter`
/// agrees, the children that the window then has are visited, and `leave` follows. The stack that
/// it takes does not grow with the depth of the tree, whose every window may be a nest deeper than
/// the last; nor when a binding that it sets off starts another walk.
void WalkInnerWindows(JmWindowRec& top, Order order, std::predicate<JmWindowRec&> auto enter,
                      std::invocable<JmWindowRec&> auto leave) {
    struct Visit {
        std::shared_ptr<JmWindowRec> window; // `leave` may run a script that destroys it
        bool entered = false;
    };
    for (std::vector<Visit> waiting{{Hold(top)}}; !waiting.empty();) {
        const Visit visit = std::move(waiting.back());
        waiting.pop_back();
        JmWindowRec& window = *visit.window;
        if (visit.entered) {
            leave(window);
        } else if (enter(window)) {
            waiting.push_back({visit.window, true});
            const auto wait = [&waiting](JmWindowRec* child) {
                if (!child->IsToplevel()) {
                    waiting.push_back({Hold(*child)});
                }
            };
            // The last to wait is the first to be visited.
            if (order == Order::topmostFirst) {
                std::for_each(window.children.rbegin(), window.children.rend(), wait);
            } else {
                std::for_each(window.children.begin(), window.children.end(), wait);
            }
        }
    }
}

} // namespace jm
