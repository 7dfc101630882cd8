/*
 * Moves the focus between windows and keeps the toplevels' stacking order in step with it. A move
 * first sends FocusOut, then records the new owner, and then sends FocusIn if that window is
 * mapped. Bindings can start moves of their own meanwhile, so a counter shows an outer move that
 * it has been overtaken. Each toplevel remembers its focus window for when it is topmost again.
 */
#include "core/window/focus.h"

#include "core/app.h"

#include <iterator>
#include <utility>

namespace jm {
namespace {

void AssignFocus(JmWindowRec& window) {
    window.app.focus.window = &window;
    window.app.focus.leaving = false;
    Jm_ScheduleRefresh(window);
}

/// Announces that the focus is about to move. False if the bindings leave no move to make.
bool LetFocusGo(JmAppInfo& app) {
    // If Jm_SetFocus has raised the counter to 5 and a FocusOut binding sets the focus again, it
    // becomes 6, and the outer move gives up.
    const unsigned moves = app.focus.moves;
    const auto stillWanted = [&] { return app.IsRunning() && app.focus.moves == moves; };
    // A binding that destroys or unmaps its window passes the focus to one that must be told too.
    while (stillWanted() && !app.focus.leaving) {
        AnnounceFocusLoss(app);
    }
    return stillWanted();
}

bool FocusIsInTopmostToplevel(JmAppInfo& app) {
    return &app.focus.window->Toplevel() == app.toplevels.front();
}

void FollowTopmostToplevel(JmAppInfo& app) {
    if (FocusIsInTopmostToplevel(app) || !LetFocusGo(app)) {
        return;
    }
    // Must come before AssignFocus, which overwrites the window to be remembered.
    app.focus.window->Toplevel().rememberedFocus = app.focus.window;
    JmWindowRec& heir = *app.toplevels.front()->rememberedFocus;
    AssignFocus(heir);
    SendEvent(heir, EventType::FocusIn);
}

// The front of the list is the topmost window. In the order A, B, C, putting C below A inserts it
// before B, giving A, C, B. Splicing keeps the iterators stored in the windows valid.
void Restack(WindowList& order, WindowList::iterator JmWindowRec::*place, JmWindowRec& window,
             Stacking position, JmWindowRec* other) {
    const bool above = position == Stacking::above;
    auto before = above ? order.begin() : order.end();
    if (other) {
        before = above ? other->*place : std::next(other->*place);
    }
    order.splice(before, order, window.*place);
    Jm_ScheduleRefresh(window);
}

void RestackToplevel(JmWindowRec& toplevel, Stacking position, JmWindowRec* other) {
    Restack(toplevel.app.toplevels, &JmWindowRec::placeAmongToplevels, toplevel, position, other);
}

} // namespace

bool HasFocus(const JmWindowRec& window) {
    return window.app.focus.window == &window;
}

void AnnounceFocusLoss(JmAppInfo& app) {
    // The flag is set before the event is sent, so a binding that gets here again sends no second
    // FocusOut.
    if (!std::exchange(app.focus.leaving, true)) {
        SendEvent(*app.focus.window, EventType::FocusOut);
    }
}

void Jm_SetFocus(JmWindowRec& window) {
    if (HasFocus(window) || window.IsDying()) {
        return;
    }
    JmAppInfo& app = window.app;
    const auto hold = Hold(window);
    ++app.focus.moves;
    if (!LetFocusGo(app)) {
        return;
    }
    JmWindowRec& former = *app.focus.window;
    // If a binding destroyed the target, the current owner takes the focus back and gets a FocusIn
    // to match its FocusOut.
    JmWindowRec& heir = window.IsDying() ? former : window;
    if (&former.Toplevel() != &heir.Toplevel()) {
        former.Toplevel().rememberedFocus = &former;
    }
    // Not merely when the toplevels differ: a FocusOut binding may move the focus within its own
    // toplevel while another is being raised above it.
    if (&heir.Toplevel() != app.toplevels.front()) {
        RestackToplevel(heir.Toplevel(), Stacking::above, nullptr);
    }
    AssignFocus(heir);
    // An unmapped heir gets its FocusIn when it is mapped.
    if (heir.IsMapped()) {
        SendEvent(heir, EventType::FocusIn);
    }
}

bool Jm_RestackWindow(JmWindowRec& window, Stacking position, JmWindowRec* other) {
    if (window.IsToplevel()) {
        JmWindowRec* const otherToplevel = other ? &other->Toplevel() : nullptr;
        if (otherToplevel != &window) {
            JmAppInfo& app = window.app;
            RestackToplevel(window, position, otherToplevel);
            if (!FocusIsInTopmostToplevel(app)) {
                ++app.focus.moves;
                FollowTopmostToplevel(app);
            }
        }
        return true;
    }
    JmWindowRec* sibling = other;
    // Climbs from `other` to the ancestor that shares the window's parent: for .a and .b.c that is
    // .b.
    while (sibling && sibling->parent != window.parent) {
        sibling = sibling->parent.get();
    }
    if (other && !sibling) {
        return false;
    }
    Restack(window.parent->children, &JmWindowRec::placeAmongSiblings, window, position, sibling);
    return true;
}

void WithdrawFocus(JmWindowRec& window) {
    // Read first, because AssignFocus clears the flag.
    const bool announced = window.app.focus.leaving;
    AssignFocus(window.parent->Toplevel());
    if (!announced) {
        SendEvent(window, EventType::FocusOut);
    }
}

void RepairFocus(JmWindowRec& gone) {
    if (gone.IsToplevel()) {
        FollowTopmostToplevel(gone.app);
        return;
    }
    JmWindowRec& parent = *gone.parent;
    if (gone.Toplevel().rememberedFocus == &gone) {
        gone.Toplevel().rememberedFocus = &parent;
    }
    if (HasFocus(gone)) {
        AssignFocus(parent);
        if (parent.IsMapped()) {
            SendEvent(parent, EventType::FocusIn);
        }
    }
}

} // namespace jm
