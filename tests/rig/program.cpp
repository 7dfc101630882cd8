/*
 * Runs a program as a child process on a pseudo-terminal and acts as the terminal on the master
 * side. The constructor prepares the folder, the environment and the terminal before it forks, and
 * the child then turns into the program in BecomeProgram. Exchange moves the data: it notes the
 * exit, retries unsent input and hands new output to the emulator. WaitUntil repeats it between
 * looks at a condition, so the screen stands still unless one of the two is called.
 */
#include "tests/rig/program.h"

#include "base/format.h"
#include "tests/rig/input.h"

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jm::rig {
namespace {

// How often to look at what no descriptor announces, such as the end of the program.
constexpr int tickMilliseconds = 5;

void AddDefaults(std::map<std::string, std::string>& environment, const std::string& home) {
    const char* path = std::getenv("PATH");
    // insert leaves existing names alone, so what the Launch sets wins over these defaults.
    environment.insert({
        {"TERM", "xterm-256color"},
        {"LANG", "C.UTF-8"},
        {"HOME", home},
        {"PATH", path ? path : "/usr/bin:/bin"},
        {"ASAN_OPTIONS", Format("exitcode={}", sanitizerStatus)},
        {"UBSAN_OPTIONS", Format("exitcode={}:print_stacktrace=1", sanitizerStatus)},
    });
}

[[noreturn]] void BecomeProgram(Launch& launch, const char* folder, int terminal, int errors) {
    // A process must lead a session before it can take a controlling terminal, so setsid comes
    // first. The copies that dup2 makes stay open across execv, while the close-on-exec originals
    // do not.
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    for (const int descriptor : launch.inherited) {
        fcntl(descriptor, F_SETFD, 0);
    }

    // Tests that run in the background would pass on their ignored signals.
    for (int number = 1; number < NSIG; ++number) {
        std::signal(number, SIG_DFL);
    }
    // The kernel kills the program if the test dies first, so none is left running.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (launch.stack) {
        const rlimit stack{*launch.stack, *launch.stack};
        setrlimit(RLIMIT_STACK, &stack);
    }

    clearenv();
    for (const auto& [name, value] : launch.environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    // An absolute right side replaces the left one: "/bin/sh" stays as it is, and "jmvo" is taken
    // from the build folder.
    launch.command.front() = std::filesystem::path(JM_BINARY_DIR) / launch.command.front();
    std::vector<char*> words;
    for (std::string& word : launch.command) {
        words.push_back(word.data());
    }
    words.push_back(nullptr);
    if (chdir(folder) == 0) {
        execv(words.front(), words.data());
    }
    // Reached just when chdir or execv failed. _exit skips the exit handlers and stream buffers
    // copied from the test process.
    std::perror(words.front());
    _exit(127);
}

} // namespace

Program::Program(Launch launch) : screen_(launch.size) {
    for (const auto& [name, contents] : launch.files) {
        folder_.Write(name, contents);
    }
    AddDefaults(launch.environment, folder_.Path());
    terminalType_ = launch.environment["TERM"];
    OpenTerminal(launch.size);

    id_ = Checked(fork(), "fork");
    if (id_ == 0) {
        BecomeProgram(launch, folder_.Path().c_str(), slave_.Get(),
                      launch.captureErrors ? errorPipe_.writer.Get() : slave_.Get());
    }
}

Program::~Program() {
    // Once there is a status, the process has been waited for and its number may belong to another
    // one.
    if (!status_) {
        Signal(SIGKILL);
        waitpid(id_, nullptr, 0);
    }
}

void Program::OpenTerminal(Size size) {
    constexpr int flags = O_RDWR | O_NOCTTY | O_CLOEXEC;
    master_ = Descriptor(Checked(posix_openpt(flags | O_NONBLOCK), "posix_openpt"));
    Checked(unlockpt(master_.Get()), "unlockpt");
    // This end stays open here after the fork. Modes can then be read after the program has ended,
    // and its end does not hang up the master.
    slave_ = Descriptor(Checked(open(ptsname(master_.Get()), flags), "open"));
    initialModes_ = Modes();
    initialFlags_ = Checked(fcntl(slave_.Get(), F_GETFL), "fcntl");
    Resize(size);
}

void Program::Send(std::string_view bytes) {
    unsent_ += bytes;
    // The master does not block, so it may take part of the bytes. The rest stays in front of
    // later input, and Exchange retries it with an empty Send.
    unsent_.erase(0, master_.Write(unsent_));
}

void Program::Press(std::string_view key) {
    Send(KeyBytes(terminalType_, key));
}

void Program::Resize(Size size) {
    screen_.Resize(size);
    const winsize window{static_cast<unsigned short>(size.height),
                         static_cast<unsigned short>(size.width)};
    Checked(ioctl(master_.Get(), TIOCSWINSZ, &window), "ioctl");
}

void Program::Signal(int signal) const {
    if (!status_) {
        kill(id_, signal);
    }
}

void Program::HangUp() {
    // The old descriptor closes, which hangs up the terminal. The empty one yields no output and
    // takes no input, but Resize throws from then on.
    master_ = Descriptor();
}

void Program::Exchange() {
    // The status comes first, so that the output is complete once there is one.
    if (int status = 0; !status_ && waitpid(id_, &status, WNOHANG) == id_) {
        status_ = WIFSIGNALED(status) ? KilledBy(WTERMSIG(status)) : WEXITSTATUS(status);
    }
    if (!unsent_.empty()) {
        Send("");
    }
    const std::string bytes = master_.Drain();
    screen_.Feed(bytes);
    output_ += bytes;
    errors_ += errorPipe_.reader.Drain();
}

bool Program::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
                        int wake) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tried before the status, so it can still be met by the last output or by
    // the exit itself, as WaitForExit needs.
    for (Exchange(); !condition(); Exchange()) {
        if (status_ || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // A terminal with room is ready for output at once, so asking for POLLOUT with nothing to
        // send would turn this into a busy loop.
        const auto terminalEvents = static_cast<short>(unsent_.empty() ? POLLIN : POLLIN | POLLOUT);
        pollfd requests[] = {{master_.Get(), terminalEvents, 0},
                             {errorPipe_.reader.Get(), POLLIN, 0},
                             {wake, POLLIN, 0}};
        poll(requests, std::size(requests), tickMilliseconds);
    }
    return true;
}

bool Program::WaitForText(std::string_view text) {
    return WaitUntil([&] { return screen_.Picture().find(text) != std::string::npos; });
}

bool Program::WaitForOutput(std::chrono::milliseconds limit) const {
    pollfd request{master_.Get(), POLLIN, 0};
    return poll(&request, 1, Saturate(limit.count())) > 0;
}

std::optional<int> Program::WaitForExit() {
    return WaitUntil([&] { return status_.has_value(); }) ? status_ : std::nullopt;
}

termios Program::Modes() const {
    termios modes{};
    Checked(tcgetattr(slave_.Get(), &modes), "tcgetattr");
    return modes;
}

bool Program::TerminalRestored() const {
    const auto settings = [](const termios& modes) {
        return std::tuple(modes.c_iflag, modes.c_oflag, modes.c_cflag, modes.c_lflag,
                          std::to_array(modes.c_cc));
    };
    // The status flags belong to the open file that slave_ shares with the program's standard
    // streams, so a change made there, such as O_NONBLOCK, shows here.
    return settings(Modes()) == settings(initialModes_) &&
           fcntl(slave_.Get(), F_GETFL) == initialFlags_ && screen_.CursorVisible() &&
           !screen_.ReportsMouse() && !screen_.OnAlternateScreen();
}

} // namespace jm::rig
