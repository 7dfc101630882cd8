// A program that runs on a pseudo-terminal, with an emulator and a keyboard on the other side.
#pragma once

#include "tests/rig/emulator.h"
#include "tests/rig/posix.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <sys/types.h>
#include <termios.h>

namespace jm::rig {

/// The status of a program that a sanitizer stopped.
inline constexpr int sanitizerStatus = 86;

/// The status of a program that a signal ended, as command shells report it.
constexpr int KilledBy(int signal) {
    return 128 + signal;
}

struct Launch {
    /// The executable, looked for in the build folder unless its path is absolute, and arguments.
    std::vector<std::string> command;

    /// Nothing is inherited but PATH. TERM is xterm-256color and LANG is C.UTF-8 unless set here.
    std::map<std::string, std::string> environment;

    /// Names and contents of files in the fresh folder that is its home and working directory.
    std::map<std::string, std::string> files;

    Size size{80, 24};

    /// Whether standard error goes to Errors() instead of the terminal.
    bool captureErrors = false;

    /// Descriptors that stay open in the program, under the same numbers.
    std::vector<int> inherited;

    /// The most stack that it may take, in bytes, if not what the system gives.
    std::optional<std::size_t> stack;
};

class Program : Immovable {
public:
    explicit Program(Launch launch);

    /// Kills the program if it still runs.
    ~Program();

    /// What the terminal cannot take at once follows during later waits.
    void Send(std::string_view bytes);
    void Press(std::string_view key);
    void Resize(Size size);
    void Signal(int signal) const;
    void HangUp();

    /// Passes on the input and takes in the output that are waiting.
    void Exchange();

    /// Whether `condition` came to hold before the program ended or time ran out. It is tried
    /// whenever there is output, whenever the descriptor `wake` is readable, and now and then.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                                 std::chrono::milliseconds limit = patience, int wake = -1);
    [[nodiscard]] bool WaitForText(std::string_view text);

    /// Whether there is output to take in before time runs out. Does nothing else meanwhile.
    [[nodiscard]] bool WaitForOutput(std::chrono::milliseconds limit) const;

    /// The exit status; none if time ran out.
    std::optional<int> WaitForExit();

    [[nodiscard]] std::optional<int> Status() const { return status_; }
    [[nodiscard]] pid_t Id() const { return id_; }
    [[nodiscard]] const Emulator& Screen() const { return screen_; }
    [[nodiscard]] const ScratchFolder& Folder() const { return folder_; }
    [[nodiscard]] const std::string& TerminalType() const { return terminalType_; }
    [[nodiscard]] const std::string& Errors() const { return errors_; }

    /// The bytes written to the terminal since the start or the last TakeOutput.
    [[nodiscard]] const std::string& Output() const { return output_; }
    std::string TakeOutput() { return std::exchange(output_, {}); }

    /// Whether the program has yet to read some of what was sent.
    [[nodiscard]] bool InputPending() const { return !unsent_.empty() || slave_.Readable(); }

    [[nodiscard]] termios Modes() const;

    /// Whether the line settings, the file status flags, the cursor, the mouse and the screen are
    /// as the program found them.
    [[nodiscard]] bool TerminalRestored() const;

    /// Only a failing test waits this long.
    static constexpr std::chrono::seconds patience{60};

private:
    void OpenTerminal(Size size);

    ScratchFolder folder_;
    Emulator screen_;
    std::string terminalType_;
    Descriptor master_;
    Descriptor slave_;
    Pipe errorPipe_;
    termios initialModes_{};
    int initialFlags_ = 0;
    pid_t id_ = 0;
    std::optional<int> status_;
    std::string unsent_;
    std::string output_;
    std::string errors_;
};

} // namespace jm::rig
