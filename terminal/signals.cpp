#include "terminal/signals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <tcl.h>
#include <termios.h>
#include <unistd.h>

namespace jm {
namespace {

/// Whether a signal ends the process unless it is handled. Of the others, these stop it, continue
/// it or do nothing, and two cannot be handled.
bool EndsByDefault(int number) {
    constexpr std::array spared{SIGCHLD, SIGCONT, SIGURG,  SIGWINCH, SIGKILL,
                                SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU};
    return std::ranges::find(spared, number) == spared.end();
}

constexpr std::array stopSignals{SIGTSTP, SIGTTIN, SIGTTOU};

bool handlersInstalled = false;

// All that the handlers use is plain data, prepared beforehand.
std::atomic<bool> armed = false;
std::atomic<bool> stopped = false;
std::array<char, 256> farewellBytes;
std::size_t farewellSize = 0;
int disturbance = -1;

/// The terminal as it was found, through descriptors of its own: a script may close the standard
/// ones, and open something else in their place.
struct Found {
    int descriptor = -1;
    int flags = -1;
};
std::array<Found, 3> found; // standard input, output and error
termios foundModes;
bool noted = false;
std::array<struct sigaction, NSIG> formerActions;

void PutBack() {
    if (!noted) {
        return;
    }
    tcsetattr(found[STDIN_FILENO].descriptor, TCSANOW, &foundModes);
    for (const Found& descriptor : found) {
        if (descriptor.flags >= 0) {
            fcntl(descriptor.descriptor, F_SETFL, descriptor.flags);
        }
    }
}

void Rescue() {
    if (!armed.exchange(false)) {
        return;
    }
    // A terminal that has stopped reading must not keep the process from dying.
    constexpr int patienceMs = 500;
    const int terminal = found[STDOUT_FILENO].descriptor;
    // Its own output may have been made non-blocking, which would cut the farewell short.
    fcntl(terminal, F_SETFL, found[STDOUT_FILENO].flags & ~O_NONBLOCK);
    pollfd output{.fd = terminal, .events = POLLOUT};
    if (poll(&output, 1, patienceMs) > 0) {
        [[maybe_unused]] const auto written = write(terminal, farewellBytes.data(), farewellSize);
    }
    PutBack();
}

void OnDeadlySignal(int number) {
    Rescue();
    sigaction(number, &formerActions[static_cast<std::size_t>(number)], nullptr);
    std::raise(number); // delivered when this handler returns
}

[[noreturn]] void OnPanic(const char* format, ...) {
    Rescue();
    std::va_list values;
    va_start(values, format);
    std::vfprintf(stderr, format, values);
    va_end(values);
    std::fputc('\n', stderr);
    std::abort();
}

void OnDisturbance(int number) {
    const int interrupted = errno;
    if (number == SIGCONT) {
        stopped = true;
    }
    eventfd_write(disturbance, 1);
    errno = interrupted;
}

void Handle(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART | SA_ONSTACK;
    sigfillset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

void OnStopRequest(int number) {
    const int interrupted = errno;
    Rescue();
    Handle(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    std::raise(number);
    Handle(number, OnStopRequest);
    OnDisturbance(SIGCONT); // without a command shell to continue it, it has not even stopped
    errno = interrupted;
}

/// The handler needs a stack of its own to run after the program's has overflowed.
void ProvideSignalStack() {
    static std::array<std::byte, std::size_t{64} * 1024> memory;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
        const stack_t stack{.ss_sp = memory.data(), .ss_size = memory.size()};
        sigaltstack(&stack, nullptr);
    }
}

void HandleUnlessIgnored(int number, void (*handler)(int)) {
    struct sigaction& former = formerActions.at(static_cast<std::size_t>(number));
    sigaction(number, nullptr, &former);
    if (former.sa_handler != SIG_IGN) {
        Handle(number, handler);
    }
}

void InstallHandlers() {
    ProvideSignalStack();
    for (int number = 1; number < NSIG; ++number) {
        if (EndsByDefault(number)) {
            HandleUnlessIgnored(number, OnDeadlySignal);
        }
    }
    for (const int number : stopSignals) {
        HandleUnlessIgnored(number, OnStopRequest);
    }
    Tcl_SetPanicProc(OnPanic);
}

} // namespace

void NoteTerminal() {
    if (std::exchange(noted, true)) {
        return;
    }
    for (int descriptor = 0; descriptor < static_cast<int>(found.size()); ++descriptor) {
        constexpr int beyondTheStandardOnes = 3;
        found.at(static_cast<std::size_t>(descriptor)) = {
            fcntl(descriptor, F_DUPFD_CLOEXEC, beyondTheStandardOnes), fcntl(descriptor, F_GETFL)};
    }
    tcgetattr(found[STDIN_FILENO].descriptor, &foundModes);
    std::atexit([] {
        Rescue();
        PutBack();
    });
}

void RestoreTerminal() {
    PutBack();
}

void ArmRescue(std::string_view farewell) {
    if (!std::exchange(handlersInstalled, true)) {
        InstallHandlers();
    }
    armed = false;
    stopped = false;
    farewellSize = farewell.copy(farewellBytes.data(), farewellBytes.size());
    armed = true;
}

void DisarmRescue() {
    armed = false;
}

bool WasStopped() {
    return stopped;
}

IgnoredInterrupt::IgnoredInterrupt() {
    sigaction(SIGINT, nullptr, &former_);
    Handle(SIGINT, SIG_IGN);
}

IgnoredInterrupt::~IgnoredInterrupt() {
    sigaction(SIGINT, &former_, nullptr);
}

int WatchDisturbances() {
    if (disturbance < 0) {
        disturbance = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        Handle(SIGWINCH, OnDisturbance);
        Handle(SIGCONT, OnDisturbance);
    }
    return disturbance;
}

void ForgetDisturbance() {
    eventfd_t count = 0;
    eventfd_read(disturbance, &count);
}

} // namespace jm
