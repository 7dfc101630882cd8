// Putting windows on the screen. Positions and sizes are never refused, only made to fit.
//
// Mapping, resizing and unmapping send events, and so can run any script.
#pragma once

#include "core/window/window.h"

namespace jm {

/// Does nothing unless the parent is mapped. The children are left to their managers.
void Jm_MapWindow(JmWindowRec& window);

/// Unmaps the descendants too, except toplevels. The main window stays mapped.
void Jm_UnmapWindow(JmWindowRec& window);

/// A mapped window is kept on the screen, and takes its children along.
void Jm_MoveWindow(JmWindowRec& window, Point position);

/// As the new size of a window: only cut it to its parent.
inline constexpr std::optional<Size> JM_KEEP_SIZE;

/// The main window is never resized.
void Jm_ResizeWindow(JmWindowRec& window, std::optional<Size> size);

/// The window's place on the screen.
Rect Jm_GetAbsolutePosition(const JmWindowRec& window);

struct WindowHit {
    JmWindowRec* window = nullptr;
    Point cell; ///< within that window
};

/// In the topmost toplevel alone, a cell outside it gives that toplevel and the cell -1, -1.
enum class Among { topmostToplevel, allToplevels };

/// The window that shows at a cell of the screen, if any.
WindowHit JmWindowAtPoint(const JmAppInfo& app, Point cell, Among among);

} // namespace jm
