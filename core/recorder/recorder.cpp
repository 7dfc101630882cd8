#include "core/recorder/recorder.h"

#include "core/app.h"
#include "core/recorder/line_format.h"

namespace jm {
namespace {

/// Whatever the clock gives is written, its error too: a recording is not refused over its header.
std::string Header(Interp interp) {
    std::string date;
    try {
        date = interp.Eval("clock format [clock seconds]").Text();
    } catch (const Error& error) {
        date = error.what();
    }
    const std::string program = interp.GetVar("argv0").value_or("");
    const std::string arguments = interp.GetVar("argv").value_or("");
    return Format("{}\n{}\n{}\n", recordingSignature, FormatCommentLine(date),
                  FormatCommentLine(Format("{} {}", program, arguments)));
}

} // namespace

void Recorder::Start(const Obj& fileName, bool withDelay) {
    Recording next{
        {app_.interp, fileName, "w"}, TerminalEncoding::Named(nullptr).value(), withDelay};
    // Before the switch: the clock is a script, and what it lets happen belongs to the old file.
    const std::string header = Header(app_.interp);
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
