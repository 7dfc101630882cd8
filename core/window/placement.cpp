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

/// Where the parent of a window that is mapped, or about to be, lies on the screen.
Point ParentOrigin(const JmWindowRec& window) {
    return window.IsToplevel() ? Point{} : window.parent->screenOrigin;
}

void DoMapWindow(JmWindowRec& window) {
    const Size room = window.IsToplevel() ? window.app.terminal.ScreenSize() : window.parent->size;
    for (const Axis axis : axes) {
        window.position[axis] = Confine(window.position[axis], 0, room[axis] - 1);
    }
    window.screenOrigin = ParentOrigin(window) + window.position;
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
    const Point base = ParentOrigin(window);
    const Size screen = window.app.terminal.ScreenSize();
    for (const Axis axis : axes) {
        const Wide onScreen = Wide{base[axis]} + window.position[axis];
        window.position[axis] = Confine(onScreen, 0, screen[axis] - window.size[axis]) - base[axis];
    }
    window.screenOrigin = base + window.position;
    return true;
}

/// True if the window has a new surface. One that keeps its size keeps its surface, though it reach
/// the edge of its parent: else each window that a nest of frames put in a row would be renewed
/// whenever one around it changed, and a manager that asked for more room than the parent had
/// would set the managers of all windows inside off to do the same.
bool DoResizeWindow(JmWindowRec& window, std::optional<Size> size) {
    if (!window.parent || window.IsDying()) {
        return false;
    }
    window.size = size.value_or(window.size).AtLeastOneCell();
    const bool cut = !window.IsToplevel() && CutToFit(window, window.position, window.parent->size);
    if (!window.IsMapped() || (!size && !cut)) {
        return false;
    }
    CutToFit(window, window.screenOrigin, window.app.terminal.ScreenSize());
    if (window.surface->Bounds().size == window.size) {
        return false;
    }
    Jm_SetWindowAttributes(window, window.style);
    window.surface.emplace(window.size, window.pen);
    window.cursor = {};
    return true;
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
        window, Order::topmostFirst, [](const JmWindowRec& each) { return each.parent != nullptr; },
        DoUnmapWindow);
}

void Jm_MoveWindow(JmWindowRec& window, Point position) {
    window.position = position;
    WalkInnerWindows(window, Order::topmostFirst, KeepOnScreen, Jm_ScheduleRefresh);
}

// The windows are told of their new surfaces once all have them, since a binding may move them.
void Jm_ResizeWindow(JmWindowRec& window, std::optional<Size> size) {
    std::vector<std::shared_ptr<JmWindowRec>> renewed; // children before their parent
    const auto resize = [&](JmWindowRec& each) {
        return DoResizeWindow(each, &each == &window ? size : JM_KEEP_SIZE);
    };
    WalkInnerWindows(window, Order::topmostFirst, resize,
                     [&](JmWindowRec& each) { renewed.push_back(Hold(each)); });
    for (const auto& each : renewed) {
        if (each->IsMapped()) {
            AnnounceNewSurface(*each);
        }
    }
}

Rect Jm_GetAbsolutePosition(const JmWindowRec& window) {
    if (window.IsMapped()) {
        return {window.screenOrigin, window.size};
    }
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
