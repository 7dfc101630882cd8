#include "core/event/terminal_input.h"

#include "core/app.h"
#include "core/window/placement.h"
#include "tcl/parse.h"

#include <unistd.h>

namespace jm {
namespace {

using std::chrono::milliseconds;

std::optional<int> KeyCodeOf(const Input& input, const TerminalEncoding& encoding) {
    if (const auto* typed = std::get_if<TypedChar>(&input)) {
        return encoding.KeyCodeOf(typed->code);
    }
    const auto* special = std::get_if<SpecialKey>(&input);
    return special ? special->keyCode : mouseKeyCode;
}

JmEventRec ButtonEvent(const JmAppInfo& app, MouseReport report) {
    const auto [window, cell] = JmWindowAtPoint(app, report.cell, Among::topmostToplevel);
    return {report.pressed ? EventType::ButtonPress : EventType::ButtonRelease, window,
            report.button, cell, report.cell};
}

} // namespace

TerminalInput::TerminalInput(JmAppInfo& app)
    : app_(app), decoder_(app.terminal.MakeDecoder()),
      readable_(app, [this] { TerminalInputProc(); }),
      source_(app.inputNesting, [this] { backlog_.Schedule(); }),
      backlog_(app, [this] { DeliverNext(); }), escapeTimer_(app, [this] { EscapeTimeoutProc(); }),
      barcodeTimer_(app, [this] { BarcodeTimeoutProc(); }) {
    readable_.Start(STDIN_FILENO);
}

void TerminalInput::Stop() {
    readable_.Cancel();
    backlog_.Cancel();
    escapeTimer_.Cancel();
    barcodeTimer_.Cancel();
    decoder_.Clear();
}

void TerminalInput::Purge() {
    Terminal::DiscardWaiting();
    decoder_.Clear();
}

void TerminalInput::TerminalInputProc() {
    // A terminal that has hung up is readable for ever, with nothing to read.
    constexpr int mostEmptyReads = 100;
    if (Receive()) {
        DeliverNext();
    } else if (++emptyReads_ > mostEmptyReads) {
        ExitThroughScript(app_.interp, "exit 99", 99);
    }
}

void TerminalInput::EscapeTimeoutProc() {
    // The rest may have come in time, while a script kept the event loop busy.
    if (!Receive()) {
        decoder_.StopWaiting();
    }
    DeliverNext();
}

void TerminalInput::BarcodeTimeoutProc() {
    // The end may have come in time, while a script kept the event loop busy.
    constexpr int readsToEmptyTerminal = 16;
    for (int reads = 0; reads < readsToEmptyTerminal && Receive(); ++reads) {
        backlog_.Schedule();
    }
    if (HoldsEndOfCode()) {
        barcodeTimer_.Start(barcode_->timeout); // in case that input is purged
    } else if (barcode_) {
        barcode_->Abandon();
    }
}

/// Whether the input that is yet to be delivered finishes the code that is being collected.
bool TerminalInput::HoldsEndOfCode() const {
    using enum JmBarcodeState::Outcome;
    InputDecoder ahead = decoder_;
    std::optional<JmBarcodeState> trial = barcode_;
    for (auto input = ahead.Next(); trial && input; input = ahead.Next()) {
        const auto keyCode = KeyCodeOf(*input, app_.encoding);
        const auto outcome = keyCode ? trial->Take(*keyCode, app_.encoding) : collected;
        if (outcome != collected) {
            return outcome == finished;
        }
    }
    return false;
}

bool TerminalInput::Receive() {
    const std::string bytes = Terminal::ReadWaiting();
    if (bytes.empty()) {
        return false;
    }
    decoder_.Feed(bytes);
    emptyReads_ = 0;
    return true;
}

// One input to an event: a wait that this one ends must not take the keys that follow it.
void TerminalInput::DeliverNext() {
    if (!source_.MayDeliver()) {
        return; // the decoder keeps it until deliveries nest less deep
    }
    escapeTimer_.Cancel();
    if (const auto input = decoder_.Next()) {
        // A binding may run the event loop, which must then go on with what is left here.
        if (!decoder_.Empty()) {
            backlog_.Schedule();
        }
        Deliver(*input);
    } else if (decoder_.IsWaitingForKey()) {
        escapeTimer_.Start(Terminal::EscapeDelay());
    }
}

void TerminalInput::Deliver(const Input& input) {
    const InputNesting::Delivery delivery(app_.inputNesting);
    const auto keyCode = KeyCodeOf(input, app_.encoding);
    if (!keyCode || OfferToBarcode(*keyCode)) {
        return;
    }
    if (const auto* report = std::get_if<MouseReport>(&input)) {
        JmDispatchEvent(app_, ButtonEvent(app_, *report));
    } else {
        JmDispatchEvent(app_, {EventType::Key, app_.focus.window, *keyCode});
    }
}

bool TerminalInput::OfferToBarcode(int keyCode) {
    using enum JmBarcodeState::Outcome;
    const auto outcome = barcode_ ? barcode_->Take(keyCode, app_.encoding) : ordinary;
    if (outcome == started) {
        barcodeTimer_.Start(barcode_->timeout);
    } else if (outcome == finished) {
        barcodeTimer_.Cancel();
        JmDispatchEvent(app_, {.type = EventType::BarCode,
                               .window = app_.focus.window,
                               .text = barcode_->TakeText()});
    }
    return outcome != ordinary;
}

Obj TerminalInput::BarcodeCmd(Args args) {
    if (args.Empty()) {
        return barcode_
                   ? Obj::List({barcode_->startChar, barcode_->endChar, barcode_->timeout.count()})
                   : Obj();
    }
    if (args.Count() == 1 && args[0] == "off") {
        barcodeTimer_.Cancel();
        barcode_.reset();
        return {};
    }
    if (!Arity{2, 3}.Allows(args.Count())) {
        throw Error(R"(bad or wrong # args: should be "{} barcode ?off?")"
                    R"( or "{} barcode startChar endChar ?timeout?")",
                    args.Command(), args.Command());
    }
    const int startChar = ParseInt(args.Value(0));
    const int endChar = ParseInt(args.Value(1));
    const milliseconds timeout(args.Count() == 3 ? ParseInt(args.Value(2)) : 0);
    JmBarcodeState& state = barcode_ ? *barcode_ : barcode_.emplace();
    state.startChar = startChar;
    state.endChar = endChar;
    if (constexpr milliseconds tooShort(50); timeout > tooShort) {
        state.timeout = timeout;
    }
    return {};
}

} // namespace jm
