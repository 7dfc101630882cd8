/*
 * Keeps a menu's entries, its active entry and its one posted sub-menu in step while scripts
 * change them. Insertion and configuration end in EntryConfigured, which settles the active entry
 * and leaves the layout to an idle call; Post and PostCascade flush that call first, since they
 * need its sizes and rows. Scripts run in the middle of several methods and may delete entries or
 * the menu itself. Entries are therefore shared pointers with a `deleted` flag, and the state is
 * looked at again after a script.
 */
#include "widgets/menu.h"

#include "core/app.h"
#include "core/draw/paint.h"
#include "core/window/placement.h"
#include "core/window/size_request.h"

namespace jm {

void JmMenuRec::Configured() {
    Jm_SetBorderInset(window, border.has_value());
    geometry_.Schedule();
    // A copy, since the traces of their variables may add and delete entries.
    for (const Entry& entry : std::vector<Entry>(entries.begin(), entries.end())) {
        ConfigureEntry(entry, {});
    }
}

void JmMenuRec::InsertEntry(std::size_t position, MenuEntryType type, Args pairs) {
    const auto entry = std::make_shared<JmMenuEntryRec>(*this, type);
    // The steps that may refuse the options come before the entry joins the menu, so a refusal
    // just drops it.
    entry->Options(window).Jm_ApplyOptions(pairs, BoundOptions::JM_OPTION_ALL);
    entry->state.Validate();
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(position), entry);
    EntryConfigured(entry);
}

void JmMenuRec::ConfigureEntry(const Entry& entry, Args pairs) {
    // The sub-menu is unposted while the entry still holds its old path, since the new options may
    // name another one.
    if (entry == postedCascade_) {
        interp.InBackground([this] { UnpostCascade(); });
    }
    try {
        entry->Options(window).Jm_ApplyOptions(pairs, BoundOptions::JM_OPTION_ARGS_ONLY);
        entry->state.Validate();
    } catch (const Error&) {
        entry->state = entry->state.Value(); // a bad word is not held against the next call
        EntryConfigured(entry);
        throw;
    }
    EntryConfigured(entry);
}

void JmMenuRec::EntryConfigured(const Entry& entry) {
    // A deleted entry has left `entries` and must not become the active one.
    if (entry->deleted) {
        return;
    }
    if (entry->state == State::active) {
        Activate(entry);
    } else if (entry == activeEntry) {
        Activate(nullptr);
    }
    if (entry->IsSelectable()) {
        entry->selector.Link(entry->label.value_or(""));
    }
    geometry_.Schedule();
}

void JmMenuRec::DeleteEntries(std::size_t first, std::size_t last) {
    const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = entries.begin() + static_cast<std::ptrdiff_t>(last + 1);
    // Marked before the erasure, so that whoever still holds one of these entries can tell that it
    // has left the menu.
    std::for_each(begin, end, [](const Entry& entry) { entry->deleted = true; });
    entries.erase(begin, end);
    geometry_.Schedule();
    if (activeEntry && activeEntry->deleted) {
        activeEntry.reset();
    }
    if (postedCascade_ && postedCascade_->deleted) {
        try {
            UnpostCascade();
        } catch (const Error&) { // a sub-menu may well be destroyed ahead of its entry
        }
    }
}

void JmMenuRec::Activate(Entry entry) {
    // An entry that was just configured as disabled is no longer in the active state here, and so
    // it stays disabled instead of turning normal.
    if (activeEntry && activeEntry->state == State::active) {
        activeEntry->state = State::normal;
    }
    activeEntry = std::move(entry);
    if (activeEntry) {
        activeEntry->state = State::active;
    }
    ScheduleRedisplay();
}

Obj JmMenuRec::InvokeEntry(const Entry& entry) {
    if (!entry || entry->state == State::disabled) {
        return {};
    }
    if (entry->IsSelectable()) {
        // Set ahead of the command, which can then read the new value.
        interp.SetVar(entry->selector.variable.value(), entry->selector.InvokedValue());
    }
    Obj result = Jm_GlobalEvalCopy(interp, entry->command);
    if (entry->type == MenuEntryType::cascade) {
        PostCascade(entry);
    }
    return result;
}

void JmMenuRec::Post(Point at) {
    Activate(nullptr);
    Jm_GlobalEvalCopy(interp, postCommand);
    if (!IsAlive()) {
        return;
    }
    // The post command may have changed the entries, and the placing below needs the size that
    // they ask for now.
    geometry_.Flush();
    at = at - Point{window.BorderInset(), 0};
    const Size screen = window.app.terminal.ScreenSize();
    for (const Axis axis : axes) {
        // On a screen 80 columns wide, a menu of 20 starts at column 60 at the latest.
        at[axis] = Confine(at[axis], 0, screen[axis] - window.requested[axis]);
    }
    if (at != window.position) {
        Jm_MoveWindow(window, at);
    }
    if (window.requested != window.size) {
        Jm_ResizeWindow(window, window.requested);
    }
    Jm_MapWindow(window);
}

void JmMenuRec::Unpost() {
    // Unmapped first: PostCascade turns away from an unmapped menu, so a script run by the next
    // step cannot post another sub-menu here.
    Jm_UnmapWindow(window);
    UnpostCascade();
}

void JmMenuRec::PostCascade(Entry entry) {
    if (entry == postedCascade_) {
        return;
    }
    UnpostCascade();
    if (!entry || entry->subMenu.empty() || entry->deleted || !window.IsMapped() ||
        postedCascade_) {
        return;
    }
    const auto subMenu = Hold(Jm_PathToWindow(window.app, entry->subMenu));
    if (subMenu->parent.get() != &window) {
        throw Error("cascaded sub-menu {} must be a child of {}", subMenu->pathName,
                    window.pathName);
    }
    geometry_.Flush();
    // The row leaves out the border. With insets of 1 and this menu at y 3, the entry in row 2 is
    // drawn at 6; the sub-menu goes to 5, and its own border brings its first entry to 6.
    const Point at = window.position + Point{window.size.width, entry->row};
    interp.Eval(Obj::List({subMenu->pathName, "post", at.x, at.y}));
    // A script of the sub-menu may have deleted the entry or posted another cascade, and then this
    // one has no place. One that unposted this menu kept the sub-menu from showing, but its post
    // succeeded: it counts as posted until this menu unposts it.
    if (IsAlive() && !entry->deleted && !postedCascade_) {
        postedCascade_ = std::move(entry);
    } else if (entry != postedCascade_ && !subMenu->IsDying()) {
        interp.Eval(Obj::List({subMenu->pathName, "unpost"}));
    }
}

void JmMenuRec::UnpostCascade() {
    // Cleared before the script runs, so a nested call finds nothing posted and does not unpost it
    // twice.
    const Entry cascade = std::exchange(postedCascade_, nullptr);
    if (cascade && IsAlive()) {
        interp.Eval(Obj::List({cascade->subMenu, "unpost"}));
    }
}

void JmMenuRec::ComputeGeometry() {
    // Started afresh, so that the columns can shrink when a wide entry has gone.
    columns = {};
    int rows = 0;
    for (const Entry& entry : entries) {
        const MenuColumns own = entry->Measure(window);
        columns = {std::max(columns.indicator, own.indicator), std::max(columns.label, own.label),
                   std::max(columns.accelerator, own.accelerator)};
        entry->row = rows++;
    }
    const Size inner =
        Size{columns.indicator + columns.label + columns.accelerator, rows}.AtLeastOneCell();
    const int edges = 2 * window.BorderInset();
    Jm_RequestGeometry(window, {inner.width + edges, inner.height + edges});
    ScheduleRedisplay();
}

void JmMenuRec::Display() {
    Jm_BlankToWindowEnd(window);
    int y = window.BorderInset();
    for (const Entry& entry : entries) {
        if (y >= window.size.height - window.BorderInset()) {
            break;
        }
        entry->Draw(*this, y++);
    }
    Jm_SetWindowAttributes(window, normal);
    if (border) {
        Jm_DrawBorder(window, *border);
    }
}

} // namespace jm
