#include "core/window/refresh.h"

#include "core/app.h"
#include "terminal/signals.h"

#include <algorithm>

namespace jm {
namespace {

// Enough for size requests to travel up and down a nest of frames, yet few enough that an
// application which never stops redrawing is seen to.
constexpr int mostPassesToWait = 16;

// While the application is busy, the pictures take at most this share of its time. A tree of
// windows so deep that its layout takes thousands of passes would otherwise be composed for each
// few of them.
constexpr int busyTimePerPicture = 5;

/// Lays windows over one another, and shows the cursor only while nothing has covered it.
struct Composer {
    void Add(JmWindowRec& toplevel) {
        const auto show = [this](const JmWindowRec& window) {
            if (!window.surface) {
                return false;
            }
            Show(window);
            return true;
        };
        WalkInnerWindows(toplevel, Order::bottomFirst, show, [](const JmWindowRec&) {});
    }

    void Show(const JmWindowRec& window) {
        const Point origin = window.screenOrigin;
        picture.Overlay(*window.surface, origin);
        if (HasFocus(window)) {
            cursor = {origin + window.cursor, window.flags.Has(JM_WIN_CURSOR)};
        } else if (Rect{origin, window.size}.Contains(cursor.cell)) {
            cursor.visible = false;
        }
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
    const bool busy = IdleCall::AnyPending();
    if (busy && (++passesWaited_ < mostPassesToWait || Clock::now() < nextWhileBusy_)) {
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
    const auto start = Clock::now();
    Composer composer{picture_};
    std::for_each(app_.toplevels.rbegin(), app_.toplevels.rend(),
                  [&](auto* toplevel) { composer.Add(*toplevel); });
    app_.terminal.Show(picture_, composer.cursor);
    const auto end = Clock::now();
    nextWhileBusy_ = end + (end - start) * (busyTimePerPicture - 1);
}

void Jm_ScheduleRefresh(JmWindowRec& window) {
    window.app.refresh.Request();
}

} // namespace jm
