// Runs a tcltest file in the real shell, and plays the terminal for it as rig.tcl asks.
//
// A request is a line of words. Its answer is "ok" or "error" and a text. Bytes and texts travel in
// hexadecimal.

#include "base/format.h"
#include "tests/rig/input.h"
#include "tests/rig/program.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace jm::rig {
namespace {

std::string ToHex(std::string_view bytes) {
    std::string digits;
    for (const char byte : bytes) {
        digits += FormatHex(static_cast<unsigned char>(byte), 2);
    }
    return digits;
}

class Request {
public:
    explicit Request(const std::string& line) : words_(line) {}

    std::string Word() {
        std::string word;
        words_ >> word;
        return word;
    }
    int Number() { return std::stoi(Word()); }
    Point Position() { return {Number(), Number()}; }
    Size Extent() { return {Number(), Number()}; }
    Rect Region() { return {Position(), Extent()}; }

    std::string Bytes() {
        const std::string digits = Word();
        std::string bytes;
        for (std::size_t at = 0; at < digits.size(); at += 2) {
            bytes += static_cast<char>(std::stoi(digits.substr(at, 2), nullptr, 16));
        }
        return bytes;
    }

private:
    std::istringstream words_;
};

std::string Answer(Program& program, Request request) {
    const Emulator& screen = program.Screen();
    const std::map<std::string, std::function<std::string()>> verbs{
        {"send",
         [&] {
             program.Send(request.Bytes());
             return Format("{}", program.InputPending());
         }},
        {"resize",
         [&] {
             program.Resize(request.Extent());
             return "";
         }},
        {"mouse",
         [&] {
             const int button = request.Number();
             const bool pressed = request.Word() == "press";
             return screen.ReportsMouse() ? MouseReport(button, pressed, request.Position()) : "";
         }},
        {"key", [&] { return KeyBytes(program.TerminalType(), request.Bytes()); }},
        {"picture", [&] { return screen.Picture(request.Region()); }},
        {"styled", [&] { return screen.StyledPicture(request.Region()); }},
        {"style", [&] { return screen.At(request.Position()).style; }},
        {"cursor",
         [&] {
             const Point cursor = screen.Cursor();
             return screen.CursorVisible() ? Format("{} {}", cursor.x, cursor.y) : "hidden";
         }},
        {"bells", [&] { return Format("{}", screen.Bells()); }},
        {"output", [&] { return program.TakeOutput(); }},
    };
    try {
        return "ok " + ToHex(verbs.at(request.Word())());
    } catch (const std::exception& error) {
        return "error " + ToHex(error.what());
    }
}

// Whether all tests passed. The script says so itself, since a test might `exit` with status 0.
bool Run(Launch launch) {
    const Pipe requests;
    const Pipe answers;
    launch.captureErrors = true;
    launch.inherited = {requests.writer.Get(), answers.reader.Get()};
    launch.environment.insert({{"ESCDELAY", "0"},
                               {"RIG_REQUESTS", Format("/dev/fd/{}", requests.writer.Get())},
                               {"RIG_ANSWERS", Format("/dev/fd/{}", answers.reader.Get())}});
    Program program(std::move(launch));

    std::string line;
    const auto requested = [&] { return (line += requests.reader.Drain()).ends_with('\n'); };
    bool passed = false;
    while (program.WaitUntil(requested, Program::patience, requests.reader.Get())) {
        program.Exchange(); // all that was drawn before the request
        passed = line == "passed\n";
        const std::string answer = passed ? "ok" : Answer(program, Request(line));
        std::ignore = answers.writer.Write(answer + '\n');
        line.clear();
    }

    std::cout << program.Errors();
    if (!program.Status()) {
        std::cout << "The script hangs, with this on the screen:\n"
                  << program.Screen().Picture() << '\n';
    } else if (!passed || program.Status() != 0) {
        std::cout << "The script failed, and ended with status " << *program.Status() << '\n';
    }
    return passed && program.Status() == 0;
}

// The settings of each run that the file asks for.
std::vector<std::string> RunsOf(const std::string& file) {
    constexpr std::string_view marker = "# rig:";
    std::vector<std::string> runs;
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(marker)) {
            runs.push_back(line.substr(marker.size()));
        }
    }
    return runs.empty() ? std::vector<std::string>{""} : runs;
}

Launch LaunchOf(const std::string& settings, const std::vector<std::string>& arguments) {
    Launch launch{.command = {"jmvo", JM_SOURCE_DIR "/tests/rig/rig.tcl"}};
    launch.command.insert(launch.command.end(), arguments.begin(), arguments.end());
    std::istringstream words(settings);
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
    arguments.front() = std::filesystem::absolute(arguments.front());
    bool passed = true;
    for (const std::string& settings : jm::rig::RunsOf(arguments.front())) {
        if (!settings.empty()) {
            std::cout << "With" << settings << ":\n";
        }
        passed = jm::rig::Run(jm::rig::LaunchOf(settings, arguments)) && passed;
    }
    return passed ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
}
