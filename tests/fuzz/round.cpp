/*
 * Makes random scripts, plays them in a shell of their own and shortens those that fail. Generate
 * builds a Round from a grammar and a seed, while Text and Read carry it to and from a file. Play
 * runs it under a limit of processor time and has FaultOf name what went wrong; Shrink plays ever
 * shorter rounds and keeps those with the same fault. LaunchOf reads the settings line by
 * position, so the order of its words must stay as it is.
 */
#include "tests/fuzz/round.h"

#include "base/format.h"
#include "tests/rig/scripted_program.h"

#include <csignal>
#include <sstream>

#include <sys/resource.h>

namespace jm::fuzz {
namespace {

constexpr int stepsPerRound = 1500;

// Many times what a round needs, even one that fills narrow texts with long lines and takes 20 s
// under the sanitizers. The processor's time, unlike the clock's, ignores most other load.
constexpr rlimit processorSeconds{60, 65};

constexpr std::chrono::seconds timeToShrink{30};

rig::Launch LaunchOf(const Round& round) {
    rig::Launch launch{.files = {{"round.tcl", round.Text()}}};
    std::string hash;
    std::string dialect;
    std::string program;
    // The words are split at spaces, so none of them may hold one. "# d p xterm C 80 24" gives
    // dialect d, program p and a screen of 80 by 24; the "#" only makes the line a comment for
    // Tcl.
    std::istringstream(round.settings) >> hash >> dialect >> program >>
        launch.environment["TERM"] >> launch.environment["LANG"] >> launch.size.width >>
        launch.size.height;
    launch.command = {program, JM_SOURCE_DIR "/tests/fuzz/player.tcl", dialect, "round.tcl"};
    return launch;
}

std::string FaultOf(const rig::Program& shell) {
    const std::optional<int> status = shell.Status();
    // Play's soft limit on processor time raises SIGXCPU, so an endless loop counts as a hang,
    // like a shell that has no exit status.
    if (!status || status == rig::KilledBy(SIGXCPU)) {
        return "hang";
    }
    if (status == rig::sanitizerStatus) {
        return "sanitizer report";
    }
    if (status == rig::KilledBy(SIGABRT)) {
        return "panic";
    }
    // This comes before the plain exit status, so that a fault the run noted itself keeps its own
    // name. Shrink compares these names as strings.
    if (std::string noticed = shell.Folder().Read("fault"); !noticed.empty()) {
        return noticed;
    }
    if (status != 0) {
        return Format("exit status {}", *status);
    }
    return shell.TerminalRestored() ? "" : "terminal not restored";
}

} // namespace

Round Round::Generate(const Grammar& grammar, std::uint64_t seed) {
    Random random(seed);
    const std::string dialect = grammar.Expand("~dialect", "", random);
    Round round{Format("# {} {}", dialect, grammar.Expand("~settings", dialect, random))};
    // The last of the 1500 steps comes from a rule of its own, the 1499 before it from "~step".
    for (int step = 1; step <= stepsPerRound; ++step) {
        round.steps.push_back(
            grammar.Expand(step < stepsPerRound ? "~step" : "~lastStep", dialect, random));
    }
    return round;
}

Round Round::Read(std::istream& lines) {
    Round round;
    if (!std::getline(lines, round.settings) || !round.settings.starts_with('#')) {
        throw std::invalid_argument("this is no script of the fuzzer");
    }
    for (std::string step; std::getline(lines, step);) {
        round.steps.push_back(step);
    }
    return round;
}

std::string Round::Text() const {
    std::string text = settings + '\n';
    for (const std::string& step : steps) {
        text += step + '\n';
    }
    return text;
}

Outcome Play(const Round& round) {
    rig::ScriptedProgram script(LaunchOf(round));
    const rig::Program& shell = script.Process();
    // Set before Serve, so the limit holds while the script is being served.
    prlimit(shell.Id(), RLIMIT_CPU, &processorSeconds, nullptr);
    script.Serve();
    Outcome outcome{FaultOf(shell), shell.Errors()};
    // If there is nothing to read, the extraction fails and both counts stay zero.
    std::istringstream(shell.Folder().Read("counts")) >> outcome.commands >> outcome.succeeded;
    return outcome;
}

Round Shrink(Round round, std::string_view fault) {
    const auto deadline = std::chrono::steady_clock::now() + timeToShrink;
    const auto inTime = [&] { return std::chrono::steady_clock::now() < deadline; };
    // Passes repeat until one drops nothing, since a step may become needless once others are
    // gone. After the deadline a pass plays nothing, which ends this loop too.
    for (std::size_t before = 0; std::exchange(before, round.steps.size()) != round.steps.size();) {
        // From 1500 steps, the first pass tries pieces of 750, 375, 187 and so on down to one.
        for (auto length = std::ssize(round.steps) / 2; length > 0; length /= 2) {
            // From the end, since nothing depends on what follows the fault.
            for (auto end = std::ssize(round.steps); end > 0 && inTime(); end -= length) {
                Round shorter = round;
                const auto last = shorter.steps.begin() + end;
                // Ten steps in pieces of four are tried as 6 to 9, 2 to 5, and 0 to 1. Dropping a
                // piece moves only the steps behind it, so end stays right for the next one.
                shorter.steps.erase(last - std::min(length, end), last);
                if (Play(shorter).fault == fault) {
                    round = std::move(shorter);
                }
            }
        }
    }
    return round;
}

} // namespace jm::fuzz
