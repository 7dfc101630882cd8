// The focus, which belongs to the topmost toplevel, and the stacking order that it follows.
#pragma once

namespace jm {

struct JmAppInfo;
struct JmWindowRec;

struct FocusState {
    JmWindowRec* window = nullptr; ///< never one that is gone
    bool leaving = false;          ///< that window has had its FocusOut
    unsigned moves = 0;            ///< tells a move that a binding has made a later one
};

bool HasFocus(const JmWindowRec& window);

/// Raises the window's toplevel unless it is the topmost. If a FocusOut binding moves the
/// focus itself, that later move stands.
void Jm_SetFocus(JmWindowRec& window);

enum class Stacking { above, below };

/// Puts the window above or below `other`, or all the rest. False if the two share no level.
bool Jm_RestackWindow(JmWindowRec& window, Stacking position, JmWindowRec* other);

/// Sends the focus window its FocusOut, unless it has had it.
void AnnounceFocusLoss(JmAppInfo& app);

/// Passes the focus from a window that is being unmapped to the toplevel above it.
void WithdrawFocus(JmWindowRec& window);

/// Takes the focus, actual or remembered, from a window that has just left the tree.
void RepairFocus(JmWindowRec& gone);

} // namespace jm
