#include "core/window/placement.h"

#include "core/app.h"
#include "core/draw/paint.h"

#include <algorithm>

namespace jm {
namespace {

/// Cuts the window to what lies between `origin` and the far edges of `room`. True if it reaches
/// one of them.
bool CutToFit(JmWindowRec& window, Point origin, Size room) {
    bool reaches = false;
    for (const Axis axis : axes) {
        if (Rect{origin, window.size}.End(axis) >= room[axis]) {
            window.size[axis] = Saturate(Wide{room[axis]} - origin[axis]);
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
    window.size = window.size.AtLeastOneCell();
    window.surface.emplace(window.size);
    window.cursor = {};
    window.flags.Set(JM_WIN_MAPPED);
    Jm_SetWindowAttributes(window, window.style);
    AnnounceNewSurface(window);
    if (HasFocus(window)) {
        SendEvent(window, EventType::FocusIn);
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
    if (!window.parent) {
        return;
    }
    const auto hold = Hold(window);
    for (const auto& child : window.HoldInnerChildren()) {
        Jm_UnmapWindow(*child);
    }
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

void Jm_MoveWindow(JmWindowRec& window, Point position) {
    window.position = position;
    if (!window.IsMapped()) {
        return;
    }
    const Point base =
        window.IsToplevel() ? Point{} : Jm_GetAbsolutePosition(*window.parent).origin;
    const Size screen = window.app.terminal.ScreenSize();
    for (const Axis axis : axes) {
        const Wide onScreen = Wide{base[axis]} + position[axis];
        window.position[axis] = Confine(onScreen, 0, screen[axis] - window.size[axis]) - base[axis];
    }
    for (JmWindowRec* child : window.children) {
        if (!child->IsToplevel()) {
            Jm_MoveWindow(*child, child->position);
        }
    }
    Jm_ScheduleRefresh(window);
}

void Jm_ResizeWindow(JmWindowRec& window, std::optional<Size> size) {
    if (!window.parent || window.IsDying()) {
        return;
    }
    window.size = size.value_or(window.size);
    const bool cut = !window.IsToplevel() && CutToFit(window, window.position, window.parent->size);
    if (!window.IsMapped() || (!size && !cut)) {
        return;
    }
    CutToFit(window, Jm_GetAbsolutePosition(window).origin, window.app.terminal.ScreenSize());
    window.size = window.size.AtLeastOneCell();
    Jm_SetWindowAttributes(window, window.style);
    window.surface.emplace(window.size, window.pen);
    window.cursor = {};

    const auto hold = Hold(window);
    for (const auto& child : window.HoldInnerChildren()) {
        Jm_ResizeWindow(*child, JM_KEEP_SIZE);
    }
    AnnounceNewSurface(window);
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
