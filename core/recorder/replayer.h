// Playing a recording back from the event loop: its events, its pauses and its scripts.
#pragma once

#include "core/event/event.h"
#include "core/event/input_nesting.h"
#include "tcl/callbacks.h"
#include "tcl/channel.h"

#include <memory>

namespace jm {

/// A replay ends at the end of its file, at its first error, or with the application, whose
/// windows its lines name.
class Replayer {
public:
    explicit Replayer(JmAppInfo& app);

    /// Takes the place of a running replay and of all it has queued, unless the file is unfit.
    void Start(const Obj& fileName);

    /// An event that has been read is still delivered.
    void Stop();

private:
    void ReplayStep();
    void RunToNextEvent(const std::shared_ptr<Channel>& file);
    void QueueEventLine(std::string_view line);
    void DeliverReplayEvent();

    JmAppInfo& app_;
    std::shared_ptr<Channel> file_; // a step holds it too, to see whether its replay still runs
    JmEventRec event_{};
    std::shared_ptr<JmWindowRec> eventWindow_;
    IdleCall step_;
    IdleCall delivery_;
    Timer delay_;
    InputNesting::Source source_;
};

} // namespace jm
