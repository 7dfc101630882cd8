/*
 * Plays a recording back by running its script lines and dispatching its events one at a time. A
 * step reads up to the next line that begins with "<", then leaves the work to one callback:
 * delivery_ for an event, delay_ for a pause, or step_ to go on at once. Delivery schedules the
 * following step itself, which keeps the chain going until the file ends, a line fails or Stop is
 * called.
 */
#include "core/recorder/replayer.h"

#include "core/app.h"
#include "core/recorder/line_format.h"

namespace jm {
namespace {

/// A line without its indentation, joined with the next for as long as it ends in a backslash.
std::optional<std::string> ReadLogicalLine(Channel& file) {
    auto line = file.ReadLine();
    if (line) {
        // The backslash becomes a space, so at the end of the file, where nothing is appended, the
        // loop still ends.
        while (line->ends_with('\\')) {
            line->back() = ' ';
            *line += file.ReadLine().value_or("");
        }
        line->erase(0, line->find_first_not_of(" \t"));
    }
    return line;
}

} // namespace

Replayer::Replayer(JmAppInfo& app)
    : app_(app), step_(app, [this] { ReplayStep(); }),
      delivery_(app, [this] { DeliverReplayEvent(); }), delay_(app, [this] { ReplayStep(); }),
      source_(app.inputNesting, [this] {
          // A held window means that an event still waits for delivery.
          if (eventWindow_) {
              delivery_.Schedule();
          }
      }) {}

void Replayer::Start(const Obj& fileName) {
    auto file = std::make_shared<Channel>(app_.interp, fileName, "r");
    file->KeepCarriageReturns();
    if (!file->ReadLine().value_or("").starts_with(recordingSignature)) {
        throw Error("invalid file for replay");
    }
    // The new file has been opened and checked by now, so a bad one leaves a running replay alone.
    // Stop does not cancel a pending delivery, hence the next two lines.
    Stop();
    delivery_.Cancel();
    eventWindow_.reset();
    file_ = std::move(file);
    step_.Schedule();
}

void Replayer::Stop() {
    step_.Cancel();
    delay_.Cancel();
    file_.reset();
}

void Replayer::ReplayStep() {
    // A script line may stop or restart the replay. The copy keeps the channel alive meanwhile and
    // shows whether file_ is still the same, so that an old file's error does not stop a new
    // replay.
    const auto file = file_;
    try {
        RunToNextEvent(file);
    } catch (const Error&) {
        if (file_ == file) {
            Stop();
        }
        throw;
    }
}

void Replayer::RunToNextEvent(const std::shared_ptr<Channel>& file) {
    while (file && file_ == file) {
        // An application that is no longer running is treated like the end of the file.
        const auto line = app_.IsRunning() ? ReadLogicalLine(*file) : std::nullopt;
        if (!line) {
            Stop();
        } else if (line->starts_with('<')) {
            QueueEventLine(*line);
            return;
        } else if (!line->starts_with('#')) {
            app_.interp.EvalGlobal(*line);
        }
    }
}

void Replayer::QueueEventLine(std::string_view line) {
    ReplayAction action = ParseEventLine(
        line, [this](std::string_view path) { return &Jm_PathToWindow(app_, path); },
        app_.encoding);
    const auto* pause = std::get_if<std::chrono::milliseconds>(&action);
    if (auto* event = std::get_if<JmEventRec>(&action)) {
        event_ = std::move(*event);
        eventWindow_ = Hold(*event_.window);
        delivery_.Schedule();
    } else if (pause && pause->count() != 0) {
        delay_.Start(*pause);
    } else {
        step_.Schedule();
    }
}

// The next step is queued first: a binding may wait for the events that follow. These then
// overwrite the members, so the event is taken out of them.
void Replayer::DeliverReplayEvent() {
    // The event stays in the members, and the callback given to source_ can schedule its delivery
    // again.
    if (!source_.MayDeliver()) {
        return;
    }
    step_.Schedule();
    const auto window = std::move(eventWindow_);
    // An event for a window that has gone is dropped, and the replay continues with the step
    // already queued.
    if (!window->IsGone()) {
        const InputNesting::Delivery delivery(app_.inputNesting);
        JmDispatchEvent(app_, std::exchange(event_, {}));
    }
}

} // namespace jm
