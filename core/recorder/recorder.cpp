#include "core/recorder/recorder.h"

#include "core/app.h"
#include "core/recorder/line_format.h"

namespace jm {
namespace {

std::string Header(Interp interp) {
    const Obj date = interp.Eval("clock format [clock seconds]");
    const std::string program = interp.GetVar("argv0").value_or("");
    const std::string arguments = interp.GetVar("argv").value_or("");
    return Format("{}\n{}\n{}\n", recordingSignature, FormatCommentLine(date.Text()),
                  FormatCommentLine(Format("{} {}", program, arguments)));
}

} // namespace

void Recorder::Start(const Obj& fileName, bool withDelay) {
    const std::string header = Header(app_.interp); // first, since it can run scripts
    Recording next{
        {app_.interp, fileName, "w"}, TerminalEncoding::Named(nullptr).value(), withDelay};
    if (!recording_) {
        lastEvent_.reset();
        Jm_CreateGenericHandler(app_, shared_from_this());
    }
    recording_ = std::move(next);
    Write(header);
}

void Recorder::Stop() {
    recording_.reset();
    Jm_DeleteGenericHandler(app_, *this);
}

bool Recorder::ConsumeEvent(const JmEventRec& event) {
    if (recording_ && IsRecordable(event.type)) {
        RecordEventProc(event);
    }
    return false;
}

void Recorder::RecordEventProc(const JmEventRec& event) {
    std::string lines;
    const auto add = [&lines](const std::optional<std::string>& line) {
        lines += line ? *line + '\n' : "";
    };
    const auto now = Clock::now();
    if (recording_->withDelay && lastEvent_) {
        add(FormatDelayLine(std::chrono::floor<std::chrono::milliseconds>(now - *lastEvent_)));
    }
    add(FormatEventLine(event, event.window ? event.window->pathName : "", recording_->encoding));
    if (!lines.empty()) {
        lastEvent_ = now;
        Write(lines);
    }
}

/// A failure ends the recording, and so is reported once.
void Recorder::Write(std::string_view lines) {
    app_.interp.InBackground([&] {
        try {
            recording_->file.WriteThrough(lines);
        } catch (const Error&) {
            Stop();
            throw;
        }
    });
}

} // namespace jm
