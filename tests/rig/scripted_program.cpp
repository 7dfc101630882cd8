/*
 * Lets a script inside the program question and steer the terminal that it runs on. Connected
 * hands the program one end of each of two pipes, and Serve reads a line from the first, has
 * Answer carry it out and writes a line to the second. Results travel as hexadecimal digits, so
 * blanks and newlines in them cannot break up the lines.
 */
#include "tests/rig/scripted_program.h"

#include "base/format.h"
#include "tests/rig/input.h"

#include <sstream>

namespace jm::rig {
namespace {

std::string ToHex(std::string_view bytes) {
    std::string digits;
    for (const char byte : bytes) {
        // Without the cast, bytes from 0x80 up could turn into negative numbers.
        digits += FormatHex(static_cast<unsigned char>(byte), 2);
    }
    return digits;
}

// Takes a request apart word by word. Each read uses up its word, so the order of the calls must
// be that of the words in the line.
class Request {
public:
    explicit Request(const std::string& line) : words_(line) {}

    std::string Word() {
        std::string word;
        words_ >> word;
        return word;
    }
    // A missing or malformed number makes stoi throw, which Answer turns into an error reply.
    int Number() { return std::stoi(Word()); }
    // Braces evaluate their parts from left to right, so x is read before y; parentheses would not
    // promise that.
    Point Position() { return {Number(), Number()}; }
    Size Extent() { return {Number(), Number()}; }
    Rect Region() { return {Position(), Extent()}; }

    std::string Bytes() {
        const std::string digits = Word();
        std::string bytes;
        // Two digits make a byte: "6869" gives "hi".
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
             // The bytes are returned and not sent; the reply is empty while the program has not
             // asked for mouse reports.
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
        // The verb is read first, and its function then reads the arguments. An unknown verb makes
        // at() throw and gives an error reply.
        return "ok " + ToHex(verbs.at(request.Word())());
    } catch (const std::exception& error) {
        return "error " + ToHex(error.what());
    }
}

} // namespace

// Connected uses both pipes, so they have to be declared before program_.
ScriptedProgram::ScriptedProgram(Launch launch) : program_(Connected(std::move(launch))) {}

Launch ScriptedProgram::Connected(Launch launch) const {
    launch.captureErrors = true;
    // The program writes requests and reads answers. These ends keep their numbers across the
    // start, which makes the /dev/fd paths below valid.
    launch.inherited = {requests_.writer.Get(), answers_.reader.Get()};
    launch.environment.insert({{"ESCDELAY", "0"},
                               {"RIG_REQUESTS", Format("/dev/fd/{}", requests_.writer.Get())},
                               {"RIG_ANSWERS", Format("/dev/fd/{}", answers_.reader.Get())}});
    return launch;
}

bool ScriptedProgram::Serve() {
    std::string line;
    // A request can arrive in pieces, so they collect in line until a newline ends it.
    const auto requested = [&] { return (line += requests_.reader.Drain()).ends_with('\n'); };
    bool passed = false;
    // The request pipe also serves as the wake descriptor, so a request is seen without waiting
    // for the next tick. The patience starts anew for each one.
    while (program_.WaitUntil(requested, Program::patience, requests_.reader.Get())) {
        program_.Exchange(); // all that was drawn before the request
        // Set again in each round, so "passed" counts only as the last request.
        passed = line == "passed\n";
        const std::string answer = passed ? "ok" : Answer(program_, Request(line));
        std::ignore = answers_.writer.Write(answer + '\n');
        line.clear();
    }
    return passed;
}

} // namespace jm::rig
