// Writing the keys, buttons and barcodes that the application gets to a file.
#pragma once

#include "core/event/event.h"
#include "tcl/channel.h"
#include "terminal/encoding.h"

#include <chrono>
#include <optional>

namespace jm {

/// Among the generic handlers while it records.
class Recorder final : public JmGlobalHandler, public std::enable_shared_from_this<Recorder> {
public:
    explicit Recorder(JmAppInfo& app) : app_(app) {}

    /// Takes the place of a running recording, unless the file cannot be opened.
    void Start(const Obj& fileName, bool withDelay);
    void Stop();

    bool ConsumeEvent(const JmEventRec& event) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Recording {
        Channel file;
        TerminalEncoding encoding;
        bool withDelay;
    };

    void RecordEventProc(const JmEventRec& event);
    void Write(std::string_view lines);

    JmAppInfo& app_;
    std::optional<Recording> recording_;
    std::optional<Clock::time_point> lastEvent_;
};

} // namespace jm
