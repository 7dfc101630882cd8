#include "bench/subject.h"

#include "base/format.h"
#include "tests/rig/input.h"

#include <fstream>
#include <thread>

#include <sched.h>
#include <unistd.h>

namespace jm::bench {
namespace {

// A picture is whole after this much silence, and the program is asleep again as a user finds it.
constexpr std::chrono::milliseconds silence(3);

double StatusField(const std::filesystem::path& task, std::string_view name) {
    std::ifstream status(task / "status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name)) {
            return std::stod(line.substr(name.size()));
        }
    }
    throw std::runtime_error(Format(R"(no "{}" in the status of {})", name, task.string()));
}

/// The processor that every program measured runs on. The cores of some machines differ in speed
/// by half or more, for a time, and a job and its yardstick only meet the same weight on the
/// same core. It is one that the benchmark itself is not on, where there is a choice.
const cpu_set_t& MeasuredProcessor() {
    static const cpu_set_t chosen = [] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        rig::Checked(sched_getaffinity(0, sizeof allowed, &allowed), "sched_getaffinity");
        const int own = sched_getcpu();
        int pick = own;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &allowed) && cpu != own) {
                pick = cpu;
            }
        }
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(pick, &one);
        return one;
    }();
    return chosen;
}

} // namespace

std::vector<std::string> Script(std::string_view name, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"jmvo", Format("{}/bench/{}.tcl", JM_SOURCE_DIR, name)});
    return arguments;
}

Subject::Subject(std::vector<std::string> command, const Condition& painted)
    : program_({.command = std::move(command), .size = screenSize}) {
    rig::Checked(sched_setaffinity(program_.Id(), sizeof(cpu_set_t), &MeasuredProcessor()),
                 "sched_setaffinity");
    // The clock starts when exec closes the pipe. Until then the process is a copy of this one.
    launching_.writer = {};
    char nothing = 0;
    rig::Checked(Saturate(read(launching_.reader.Get(), &nothing, 1)), "read");
    startUp_ = Await(Clock::now(), painted);
}

Response Subject::Type(std::string_view bytes, const Condition& painted) {
    const auto start = Clock::now();
    program_.Send(bytes);
    return Await(start, painted);
}

Response Subject::Press(std::string_view key) {
    return Type(rig::KeyBytes(program_.TerminalType(), key), [](const auto&) { return true; });
}

// The clock is read as soon as there is output, before the emulator has spent any time on it.
// What is waited for must hold on the screen as it stands: a picture caught halfway can hold it
// by chance, as the cursor is visible before a program's first output hides it.
Response Subject::Await(Clock::time_point start, const Condition& painted) {
    auto arrival = start;
    bool shown = false;
    while (program_.WaitForOutput(shown ? silence : rig::Program::patience)) {
        arrival = Clock::now();
        program_.Exchange();
        shown = painted(program_.Screen());
    }
    if (!shown || program_.Status()) {
        throw std::runtime_error("gave up on this screen:\n" + program_.Screen().Picture());
    }
    return {std::chrono::duration<double>(arrival - start).count(),
            static_cast<double>(program_.TakeOutput().size())};
}

double Subject::Leave(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
    program_.Exchange();
    return static_cast<double>(program_.TakeOutput().size());
}

double Subject::PeakKilobytes() const {
    return StatusField(Format("/proc/{}", program_.Id()), "VmHWM:");
}

double Subject::ContextSwitches() const {
    double count = 0;
    for (const auto& task :
         std::filesystem::directory_iterator(Format("/proc/{}/task", program_.Id()))) {
        count += StatusField(task, "voluntary_ctxt_switches:") +
                 StatusField(task, "nonvoluntary_ctxt_switches:");
    }
    return count;
}

} // namespace jm::bench
