// The recorder command, which starts and stops recordings and replays.

#include "core/app.h"
#include "core/command/commands.h"
#include "core/recorder/recorder.h"
#include "core/recorder/replayer.h"

namespace jm {
namespace {

constexpr std::string_view wrongOrBad = "wrong # or bad args: should be";

struct JmRecorderState {
    explicit JmRecorderState(JmAppInfo& app)
        : recorder(std::make_shared<Recorder>(app)), replayer(app) {}

    std::shared_ptr<Recorder> recorder;
    Replayer replayer;
};

void RecorderReplay(JmRecorderState& state, Args args) {
    args.Expect({1, 1}, "replay fileName");
    state.replayer.Start(args.Value(0));
}

void RecorderStart(JmRecorderState& state, Args args) {
    const bool withDelay = args.Count() == 2 && args[0] == "-withdelay";
    const Args rest = args.Drop(withDelay ? 1 : 0);
    rest.Expect({1, 1}, "start ?-withdelay? fileName", wrongOrBad);
    state.recorder->Start(rest.Value(0), withDelay);
}

void RecorderStop(JmRecorderState& state, Args args) {
    if (args.Count() == 1 && args[0] == "replay") {
        state.replayer.Stop();
        return;
    }
    args.Expect({0, 0}, "stop ?replay?", wrongOrBad);
    state.recorder->Stop();
}

constexpr Keyword<Handler<JmRecorderState>> subcommands[] = {
    {"replay", RecorderReplay, 1},
    {"start", RecorderStart, 2},
    {"stop", RecorderStop, 3},
};

} // namespace

Obj Jm_RecorderCmd(JmAppInfo& app, Args args) {
    // Like the application record it is never freed: the interpreter is finalized before it.
    static auto& state = *new JmRecorderState(app);
    args.Expect({1, many}, "option ?arg?");
    if (const auto handler = MatchKeyword(subcommands, args[0])) {
        return (*handler)(state, args.Drop(1));
    }
    throw args.UsageError("replay, start, or stop");
}

} // namespace jm
