#include "terminal/signals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <sys/eventfd.h>
#include <tcl.h>
#include <unistd.h>

namespace jm {
namespace {

constexpr std::array deadlySignals{SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,
                                   SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGALRM,
                                   SIGTERM, SIGXCPU, SIGXFSZ, SIGSYS};

// All that the handlers use is plain data, prepared beforehand.
std::atomic<bool> armed = false;
std::array<char, 256> farewellBytes;
std::size_t farewellSize = 0;
termios originalModes;
std::array<struct sigaction, NSIG> formerActions;
int resizeEvent = -1;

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

void OnResize(int /*number*/) {
    const int interrupted = errno;
    eventfd_write(resizeEvent, 1);
    errno = interrupted;
}

void Handle(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART | SA_ONSTACK;
    sigfillset(&action.sa_mask);
    sigaction(number, &action, nullptr);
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

void InstallHandlers() {
    ProvideSignalStack();
    for (const int number : deadlySignals) {
        struct sigaction& former = formerActions.at(static_cast<std::size_t>(number));
        sigaction(number, nullptr, &former);
        if (former.sa_handler != SIG_IGN) {
            Handle(number, OnDeadlySignal);
        }
    }
    Tcl_SetPanicProc(OnPanic);
}

} // namespace

void ArmRescue(std::string_view farewell, const termios& modes) {
    [[maybe_unused]] static const bool installed = (InstallHandlers(), true);
    armed = false;
    farewellSize = farewell.copy(farewellBytes.data(), farewellBytes.size());
    originalModes = modes;
    armed = true;
}

void DisarmRescue() {
    armed = false;
}

IgnoredInterrupt::IgnoredInterrupt() {
    sigaction(SIGINT, nullptr, &former_);
    Handle(SIGINT, SIG_IGN);
}

IgnoredInterrupt::~IgnoredInterrupt() {
    sigaction(SIGINT, &former_, nullptr);
}

int WatchResizes() {
    if (resizeEvent < 0) {
        resizeEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        Handle(SIGWINCH, OnResize);
    }
    return resizeEvent;
}

void ForgetResize() {
    eventfd_t count = 0;
    eventfd_read(resizeEvent, &count);
}

} // namespace jm
