#include "terminal/signals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
#include <tcl.h>
#include <unistd.h>

namespace jm {
namespace {

constexpr std::array deadlySignals{SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,
                                   SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGALRM,
                                   SIGTERM, SIGXCPU, SIGXFSZ, SIGSYS};

bool handlersInstalled = false;

// All that the handlers use is plain data, prepared beforehand.
std::atomic<bool> armed = false;
std::atomic<bool> stopped = false;
std::array<char, 256> farewellBytes;
std::size_t farewellSize = 0;
termios originalModes;
std::array<struct sigaction, NSIG> formerActions;
int disturbance = -1;

void Rescue() {
    if (!armed.exchange(false)) {
        return;
    }
    // A terminal that has stopped reading must not keep the process from dying.
    constexpr int patienceMs = 500;
    pollfd output{.fd = STDOUT_FILENO, .events = POLLOUT};
    if (poll(&output, 1, patienceMs) > 0) {
        [[maybe_unused]] const auto written =
            write(STDOUT_FILENO, farewellBytes.data(), farewellSize);
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &originalModes);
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
    for (const int number : deadlySignals) {
        HandleUnlessIgnored(number, OnDeadlySignal);
    }
    HandleUnlessIgnored(SIGTSTP, OnStopRequest);
    Tcl_SetPanicProc(OnPanic);
}

} // namespace

void ArmRescue(std::string_view farewell, const termios& modes) {
    if (!std::exchange(handlersInstalled, true)) {
        InstallHandlers();
    }
    armed = false;
    stopped = false;
    farewellSize = farewell.copy(farewellBytes.data(), farewellBytes.size());
    originalModes = modes;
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
