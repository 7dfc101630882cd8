// Runs a tcltest file in the real shell, and plays the terminal for it.

#include "tests/rig/scripted_program.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace jm::rig {
namespace {

// Whether all tests passed.
bool Run(Launch launch) {
    ScriptedProgram script(std::move(launch));
    // Serve returns when the program has ended or has made no request for as long as the patience
    // lasts. A missing status therefore means the latter.
    const bool passed = script.Serve();
    const Program& program = script.Process();
    std::cout << program.Errors();
    if (!program.Status()) {
        std::cout << "The script hangs, with this on the screen:\n"
                  << program.Screen().Picture() << '\n';
    } else if (!passed || program.Status() != 0) {
        std::cout << "The script failed, and ended with status " << *program.Status() << '\n';
    }
    // A script that reported success but then ended with another status, such as sanitizerStatus,
    // still fails.
    return passed && program.Status() == 0;
}

// The settings of each run that the file asks for.
std::vector<std::string> RunsOf(const std::string& file) {
    constexpr std::string_view marker = "# rig:";
    std::vector<std::string> runs;
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(marker)) {
            // "# rig: TERM=vt100" gives " TERM=vt100", whose leading blank main relies on when it
            // prints "With".
            runs.push_back(line.substr(marker.size()));
        }
    }
    // A file without such lines still runs once, with no settings.
    return runs.empty() ? std::vector<std::string>{""} : runs;
}

Launch LaunchOf(const std::string& settings, const std::vector<std::string>& arguments) {
    Launch launch{.command = {"jmvo", JM_SOURCE_DIR "/tests/rig/rig.tcl"}};
    launch.command.insert(launch.command.end(), arguments.begin(), arguments.end());
    std::istringstream words(settings);
    // Reads pairs up to a blank: " program=other TERM=vt100" replaces the executable and sets
    // TERM. A value therefore cannot contain blanks.
    for (std::string name, value; std::getline(words >> std::ws, name, '=') >> value;) {
        (name == "program" ? launch.command.front() : launch.environment[name]) = value;
    }
    return launch;
}

} // namespace
} // namespace jm::rig

int main(int argc, char** argv) try {
    if (argc < 2) {
        std::cerr << "usage: run_script_test file.test [tcltest option...]\n";
        return 2;
    }
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // The program works in a scratch folder, where a relative path would lead nowhere.
    arguments.front() = std::filesystem::absolute(arguments.front());
    bool passed = true;
    for (const std::string& settings : jm::rig::RunsOf(arguments.front())) {
        if (!settings.empty()) {
            std::cout << "With" << settings << ":\n";
        }
        // Run stands to the left of &&, so the remaining runs take place even after a failure.
        passed = jm::rig::Run(jm::rig::LaunchOf(settings, arguments)) && passed;
    }
    return passed ? 0 : 1;
} catch (const std::exception& error) {
    // An exception ends the remaining runs too, and its status 2 differs from the 1 of failed
    // tests.
    std::cerr << error.what() << '\n';
    return 2;
}
