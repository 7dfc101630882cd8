#include "core/window/placement.h"

#include "core/app.h"
#include "core/draw/paint.h"

#include <algorithm>

namespace jm {
namespace {

/// Cuts the window to what lies between `origin` and the far edges of `room`, but leaves it a cell.
/// True if it reaches one of them.
bool CutToFit(JmWindowRec& window, Point origin, Size room) {
    bool reaches = false;
    for (const Axis axis : axes) {
        if (Rect{origin, window.size}.End(axis) >= room[axis]) {
            window.size[axis] = Confine(Wide{room[axis]} - origin[axis], 1, maxInt);
            reaches = true;
        }
    }
    return reaches;
}

void AnnounceNewSurface(JmWindowRec& window) {
    Jm_ScheduleRefresh(window);
    SendEvent(window, EventType::Map);
    SendEvent(window, EventType::Expose);
}

void DoMapWindow(JmWindowRec& window) {
    const Size room = window.IsToplevel() ? window.app.terminal.ScreenSize() : window.parent->size;
    for (const Axis axis : axes) {
        window.position[axis] = Confine(window.position[axis], 0, room[axis] - 1);
    }
    CutToFit(window, window.position, room);
    window.surface.emplace(window.size);
    window.cursor = {};
    window.flags.Set(JM_WIN_MAPPED);
    Jm_SetWindowAttributes(window, window.style);
    AnnounceNewSurface(window);
    if (HasFocus(window)) {
        SendEvent(window, EventType::FocusIn);
    }
}

void DoUnmapWindow(JmWindowRec& window) {
    if (!window.IsMapped()) {
        return;
    }
    window.flags.Clear(JM_WIN_MAPPED);
    window.surface.reset();
    Jm_ScheduleRefresh(window);
    if (HasFocus(window)) {
        WithdrawFocus(window);
    }
    SendEvent(window, EventType::Unmap);
}

/// False if the window is not mapped, and so may be anywhere.
bool KeepOnScreen(JmWindowRec& window) {
    if (!window.IsMapped()) {
        return false;
    }
    const Point base =
        window.IsToplevel() ? Point{} : Jm_GetAbsolutePosition(*window.parent).origin;
    const Size screen = window.app.terminal.ScreenSize();
    for (const Axis axis : axes) {
        const Wide onScreen = Wide{base[axis]} + window.position[axis];
        window.position[axis] = Confine(onScreen, 0, screen[axis] - window.size[axis]) - base[axis];
    }
    return true;
}

/// True if the window has a new surface.
bool DoResizeWindow(JmWindowRec& window, std::optional<Size> size) {
    if (!window.parent || window.IsDying()) {
        return false;
    }
    window.size = size.value_or(window.size).AtLeastOneCell();
    const bool cut = !window.IsToplevel() && CutToFit(window, window.position, window.parent->size);
    if (!window.IsMapped() || (!size && !cut)) {
        return false;
    }
    CutToFit(window, Jm_GetAbsolutePosition(window).origin, window.app.terminal.ScreenSize());
    Jm_SetWindowAttributes(window, window.style);
    window.surface.emplace(window.size, window.pen);
    window.cursor = {};
    return true;
}

/// Visits a window and its descendants, except toplevels. If `enter` agrees, the children that the
/// window then has are visited, and `leave` follows. It does not recurse: a binding that it sets
/// off may start another walk, and so on, which would take the stack many times the tree's depth.
void WalkInnerWindows(JmWindowRec& top, std::predicate<JmWindowRec&> auto enter,
                      std::invocable<JmWindowRec&> auto leave) {
    struct Visit {
        std::shared_ptr<JmWindowRec> window;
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
            std::for_each(window.children.rbegin(), window.children.rend(), [&](auto* child) {
                if (!child->IsToplevel()) {
                    waiting.push_back({Hold(*child)});
                }
            });
        }
    }
}

WindowHit ChildAtPoint(JmWindowRec& toplevel, Point screenCell) {
    WindowHit hit{&toplevel, screenCell - toplevel.position};
    const auto holdsCell = [&hit](const JmWindowRec* child) {
        return child->IsMapped() && !child->IsToplevel() &&
               Rect{child->position, child->size}.Contains(hit.cell);
    };
    while (true) {
        const auto child = std::ranges::find_if(hit.window->children, holdsCell);
        if (child == hit.window->children.end()) {
            return hit;
        }
        hit = {*child, hit.cell - (*child)->position};
    }
}

} // namespace

void Jm_MapWindow(JmWindowRec& window) {
    if (!window.IsMapped() && !window.IsDying() && window.parent->IsMapped()) {
        const auto hold = Hold(window);
        DoMapWindow(window);
    }
}

void Jm_UnmapWindow(JmWindowRec& window) {
    WalkInnerWindows(
        window, [](const JmWindowRec& each) { return each.parent != nullptr; }, DoUnmapWindow);
}

void Jm_MoveWindow(JmWindowRec& window, Point position) {
    window.position = position;
    WalkInnerWindows(window, KeepOnScreen, Jm_ScheduleRefresh);
}

void Jm_ResizeWindow(JmWindowRec& window, std::optional<Size> size) {
    const auto resize = [&](JmWindowRec& each) {
        return DoResizeWindow(each, &each == &window ? size : JM_KEEP_SIZE);
    };
    WalkInnerWindows(window, resize, AnnounceNewSurface);
}

Rect Jm_GetAbsolutePosition(const JmWindowRec& window) {
    Point origin = window.position;
    for (const JmWindowRec* inner = &window; !inner->IsToplevel(); inner = inner->parent.get()) {
        origin = origin + inner->parent->position;
    }
    return {origin, window.size};
}

WindowHit JmWindowAtPoint(const JmAppInfo& app, Point cell, Among among) {
    for (JmWindowRec* toplevel : app.toplevels) {
        if (toplevel->IsMapped() && Jm_GetAbsolutePosition(*toplevel).Contains(cell)) {
            return ChildAtPoint(*toplevel, cell);
        }
        if (among == Among::topmostToplevel) {
            return toplevel->IsMapped() ? WindowHit{toplevel, {-1, -1}} : WindowHit{nullptr, cell};
        }
    }
    return {};
}

} // namespace jm
