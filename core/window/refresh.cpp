#include "core/window/refresh.h"

#include "core/app.h"
#include "terminal/signals.h"

#include <algorithm>

namespace jm {
namespace {

// Enough for size requests to travel up and down a deep nest of frames, yet few enough that an
// application which never stops redrawing is seen to.
constexpr int mostPassesToWait = 16;

/// Lays windows over one another, and shows the cursor only while nothing has covered it.
struct Composer {
    void Add(const JmWindowRec& window, Point origin) {
        if (!window.surface) {
            return;
        }
        picture.Overlay(*window.surface, origin);
        if (HasFocus(window)) {
            cursor = {origin + window.cursor, window.flags.Has(JM_WIN_CURSOR)};
        } else if (Rect{origin, window.size}.Contains(cursor.cell)) {
            cursor.visible = false;
        }
        std::for_each(window.children.rbegin(), window.children.rend(), [&](const auto* child) {
            if (!child->IsToplevel()) {
                Add(*child, origin + child->position);
            }
        });
    }

    Surface& picture;
    Cursor cursor;
};

} // namespace

ScreenRefresh::ScreenRefresh(JmAppInfo& app)
    : app_(app), idle_(app, [this] { RefreshScreen(); }), timer_(app, [this] { RefreshScreen(); }),
      disturbances_(app,
                    [&app] {
                        ForgetDisturbance();
                        app.terminal.Repaint();
                    }),
      picture_(app.terminal.ScreenSize()) {
    disturbances_.Start(WatchDisturbances());
}

void ScreenRefresh::Request() {
    if (app_.IsRunning()) {
        idle_.Schedule();
    }
}

void ScreenRefresh::Stop() {
    idle_.Cancel();
    timer_.Cancel();
    disturbances_.Cancel();
}

/// Widgets and managers that are still waiting for their turn are about to change the picture.
bool ScreenRefresh::AwaitIdleCalls() {
    idle_.Cancel();
    if (IdleCall::AnyPending() && ++passesWaited_ < mostPassesToWait) {
        idle_.Schedule();
        return true;
    }
    passesWaited_ = 0;
    return false;
}

bool ScreenRefresh::AwaitDelay() {
    if (delay.count() == 0) {
        return false;
    }
    const auto now = Clock::now();
    if (last_ && now < *last_ + delay) {
        timer_.Start(std::chrono::ceil<std::chrono::milliseconds>(*last_ + delay - now));
        return true;
    }
    last_ = now;
    return false;
}

void ScreenRefresh::RefreshScreen() {
    timer_.Cancel();
    if (AwaitIdleCalls() || AwaitDelay()) {
        return;
    }
    Composer composer{picture_};
    std::for_each(app_.toplevels.rbegin(), app_.toplevels.rend(),
                  [&](const auto* toplevel) { composer.Add(*toplevel, toplevel->position); });
    app_.terminal.Show(picture_, composer.cursor);
}

void Jm_ScheduleRefresh(JmWindowRec& window) {
    window.app.refresh.Request();
}

} // namespace jm
