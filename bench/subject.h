// A program that is being measured, as someone at its terminal would measure it.
#pragma once

#include "tests/rig/program.h"

namespace jm::bench {

inline constexpr Size screenSize{80, 24};

/// The command that runs one of the benchmark's scripts in the shell.
std::vector<std::string> Script(std::string_view name, std::vector<std::string> arguments = {});

struct Response {
    double seconds = 0; ///< until the last of the bytes reached the terminal
    double bytes = 0;
};

/// Throws if the program ends, or never shows what is waited for.
class Subject {
public:
    using Condition = std::function<bool(const rig::Emulator&)>;

    /// Starts the program and waits for its first picture.
    Subject(std::vector<std::string> command, const Condition& painted);

    [[nodiscard]] Response StartUp() const { return startUp_; }
    Response Type(std::string_view bytes, const Condition& painted);

    /// For a key that changes the picture.
    Response Press(std::string_view key);

    /// The bytes that it sends while it is left alone.
    double Leave(std::chrono::milliseconds time);

    [[nodiscard]] double PeakKilobytes() const;

    /// How often any of its threads has stopped running.
    [[nodiscard]] double ContextSwitches() const;

private:
    using Clock = std::chrono::steady_clock;

    Response Await(Clock::time_point start, const Condition& painted);

    rig::Pipe launching_;
    rig::Program program_;
    Response startUp_;
};

} // namespace jm::bench
