// Callbacks from the event loop. Each is a member of the record it calls, and unregisters itself.
#pragma once

#include "tcl/record.h"

#include <chrono>
#include <functional>

namespace jm {

/// A function, with the record to hold while it runs.
class Callback : Immovable {
public:
    Callback(Record& owner, std::function<void()> function)
        : owner_(owner), function_(std::move(function)) {}

protected:
    ~Callback() = default;
    void Run() { owner_.Enter(function_); }

private:
    Record& owner_;
    std::function<void()> function_;
};

/// Runs once when the event loop has nothing else to do, however often it was scheduled.
class IdleCall final : public Callback {
public:
    using Callback::Callback;
    ~IdleCall() { Cancel(); }

    void Schedule();
    void Cancel();
    [[nodiscard]] bool Pending() const { return ticket_ != nullptr; }

    /// Runs a pending call at once instead of later.
    void Flush();

    /// Whether any idle call of the toolkit is waiting.
    static bool AnyPending();

private:
    struct Ticket;
    Ticket* ticket_ = nullptr; // owned by the interpreter's idle queue
};

/// Runs once as a file event of its own, after those that are queued and before any are looked for.
class QueuedCall final : public Callback {
public:
    using Callback::Callback;
    ~QueuedCall() { Cancel(); }

    void Schedule();
    void Cancel();

private:
    struct Ticket;
    Ticket* ticket_ = nullptr; // owned by the interpreter's event queue
};

/// Runs once after a delay.
class Timer final : public Callback {
public:
    using Callback::Callback;
    ~Timer() { Cancel(); }

    /// Replaces a pending run.
    void Start(std::chrono::milliseconds delay);
    void Cancel();
    [[nodiscard]] bool Pending() const { return token_ != nullptr; }

private:
    Tcl_TimerToken token_ = nullptr;
};

/// Runs whenever a file descriptor is readable.
class ReadWatch final : public Callback {
public:
    using Callback::Callback;
    ~ReadWatch() { Cancel(); }

    void Start(int descriptor);
    void Cancel();

private:
    std::optional<int> descriptor_;
};

} // namespace jm
