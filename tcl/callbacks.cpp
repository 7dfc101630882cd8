#include "tcl/callbacks.h"

#include "base/numbers.h"

namespace jm {
namespace {

std::size_t pendingIdleCalls = 0;

} // namespace

// A cancelled call leaves its ticket in the queue, blank. Taking it out would search the queue,
// and make destroying many widgets quadratic.
struct IdleCall::Ticket {
    IdleCall* call;
};

void IdleCall::Schedule() {
    if (Pending()) {
        return;
    }
    const auto redeem = [](ClientData data) {
        IdleCall* call = std::unique_ptr<Ticket>(static_cast<Ticket*>(data))->call;
        if (call) {
            call->ticket_ = nullptr;
            --pendingIdleCalls;
            call->Run();
        }
    };
    ticket_ = std::make_unique<Ticket>(Ticket{this}).release();
    ++pendingIdleCalls;
    Tcl_DoWhenIdle(redeem, ticket_);
}

void IdleCall::Cancel() {
    if (Pending()) {
        std::exchange(ticket_, nullptr)->call = nullptr;
        --pendingIdleCalls;
    }
}

void IdleCall::Flush() {
    if (Pending()) {
        Cancel();
        Run();
    }
}

bool IdleCall::AnyPending() {
    return pendingIdleCalls > 0;
}

struct QueuedCall::Ticket : Tcl_Event {
    QueuedCall* call;
};

void QueuedCall::Schedule() {
    if (ticket_) {
        return;
    }
    const auto redeem = [](Tcl_Event* event, int kinds) {
        if ((kinds & TCL_FILE_EVENTS) == 0) {
            return 0;
        }
        if (QueuedCall* call = static_cast<Ticket*>(event)->call) {
            call->ticket_ = nullptr;
            call->Run();
        }
        return 1;
    };
    // The queue frees its events with the interpreter's allocator.
    ticket_ = new (Tcl_Alloc(sizeof(Ticket))) Ticket{{redeem}, this};
    Tcl_QueueEvent(ticket_, TCL_QUEUE_TAIL);
}

void QueuedCall::Cancel() {
    if (ticket_) {
        std::exchange(ticket_, nullptr)->call = nullptr;
    }
}

void Timer::Start(std::chrono::milliseconds delay) {
    Cancel();
    const auto expire = [](ClientData data) {
        auto& timer = *static_cast<Timer*>(data);
        timer.token_ = nullptr;
        timer.Run();
    };
    token_ = Tcl_CreateTimerHandler(Confine(delay.count(), 0, maxInt), expire, this);
}

void Timer::Cancel() {
    if (Pending()) {
        Tcl_DeleteTimerHandler(std::exchange(token_, nullptr));
    }
}

void ReadWatch::Start(int descriptor) {
    Cancel();
    descriptor_ = descriptor;
    const auto readable = [](ClientData data, int) { static_cast<ReadWatch*>(data)->Run(); };
    Tcl_CreateFileHandler(descriptor, TCL_READABLE, readable, this);
}

void ReadWatch::Cancel() {
    if (const auto descriptor = std::exchange(descriptor_, std::nullopt)) {
        Tcl_DeleteFileHandler(*descriptor);
    }
}

} // namespace jm
