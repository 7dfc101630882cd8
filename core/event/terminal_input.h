// Making events of what the terminal sends: keys, mouse buttons and barcodes.
#pragma once

#include "core/event/barcode.h"
#include "core/event/input_nesting.h"
#include "tcl/args.h"
#include "tcl/callbacks.h"
#include "terminal/input_decoder.h"

#include <optional>

namespace jm {

struct JmAppInfo;

class TerminalInput {
public:
    explicit TerminalInput(JmAppInfo& app);

    void Stop();

    /// Discards all input that has not become an event yet.
    void Purge();

    /// The subcommand `curses barcode`, given the words after it.
    Obj BarcodeCmd(Args args);

private:
    void TerminalInputProc();
    void EscapeTimeoutProc();
    void BarcodeTimeoutProc();

    bool Receive();
    [[nodiscard]] bool HoldsEndOfCode() const;
    void DeliverNext();
    void Deliver(const Input& input);
    bool OfferToBarcode(int keyCode);

    JmAppInfo& app_;
    InputDecoder decoder_;
    std::optional<JmBarcodeState> barcode_; // while barcode mode is on
    int emptyReads_ = 0;
    ReadWatch readable_;
    InputNesting::Source source_;
    QueuedCall backlog_;
    Timer escapeTimer_;
    Timer barcodeTimer_;
};

} // namespace jm
