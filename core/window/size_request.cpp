/*
 * Stores a window's manager, requested size and border flag, and tells the managers concerned only
 * when the value really changes.
 */
#include "core/window/size_request.h"

#include <utility>

namespace jm {

void Jm_SetGeometryManager(JmWindowRec& window, std::shared_ptr<JmGeomType> manager) {
    // The local pointer keeps the former manager alive through SlaveTaken, though the window has
    // already let go of it.
    const auto former = std::exchange(window.manager, std::move(manager));
    if (former && window.manager && former != window.manager) {
        former->SlaveTaken();
    }
}

void Jm_RequestGeometry(JmWindowRec& window, Size size) {
    size = size.AtLeastOneCell();
    // Compared after the size is raised to a cell, so asking for 0 by 5 and then 1 by 5 notifies
    // once.
    if (std::exchange(window.requested, size) != size && window.manager) {
        window.manager->SizeRequested();
    }
}

void Jm_SetBorderInset(JmWindowRec& window, bool on) {
    if (window.flags.Has(JM_WIN_BORDER) == on) {
        return;
    }
    window.flags.Set(JM_WIN_BORDER, on);
    for (const JmWindowRec* child : window.children) {
        if (child->manager) {
            child->manager->InsetChanged();
        }
    }
}

} // namespace jm
