// Bringing the terminal up to date: once for a burst of changes, and no more often than allowed.
#pragma once

#include "tcl/callbacks.h"
#include "terminal/surface.h"

#include <chrono>

namespace jm {

struct JmAppInfo;
struct JmWindowRec;

class ScreenRefresh {
public:
    explicit ScreenRefresh(JmAppInfo& app);

    void Request();
    void Stop();

    /// The least time between two updates of the terminal.
    std::chrono::milliseconds delay{0};

private:
    using Clock = std::chrono::steady_clock;

    void RefreshScreen();
    bool AwaitIdleCalls();
    bool AwaitDelay();

    JmAppInfo& app_;
    IdleCall idle_;
    Timer timer_;
    ReadWatch disturbances_;
    Surface picture_;
    int passesWaited_ = 0;
    Clock::time_point nextWhileBusy_; ///< the earliest picture that need not wait for idle calls
    std::optional<Clock::time_point> last_;
};

void Jm_ScheduleRefresh(JmWindowRec& window);

} // namespace jm
