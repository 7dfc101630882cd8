#include "terminal/input_decoder.h"

#include "base/ascii.h"
#include "base/utf8.h"

#include <algorithm>
#include <array>

namespace jm {
namespace {

// "\e[", numbers with separators, and one character from "@" to "~": the form of most special keys.
constexpr std::string_view controlSequenceStart = "\033[";
constexpr std::size_t longestControlSequence = 32;

// "\e[<" button ";" column ";" row, then "M" for a press or "m" for a release.
constexpr std::string_view decimalReportStart = "\033[<";
constexpr std::size_t longestDecimalReport = 32;

// "\e[M" and one byte each for button, column and row, raised to be printable.
constexpr std::string_view byteReportStart = "\033[M";
constexpr int byteReportBias = 32;

constexpr int noButton = 4;

/// The button that a report's first field names; nothing for the wheel and for motion.
std::optional<int> ButtonOf(int field) {
    constexpr int firstMotionOrWheel = 32;
    return field >= 0 && field < firstMotionOrWheel ? std::optional(field % 4 + 1) : std::nullopt;
}

std::optional<Input> Report(std::optional<int> button, bool pressed, Point fromOne) {
    if (!button || *button < 1 || *button >= noButton || fromOne.x < 1 || fromOne.y < 1) {
        return std::nullopt;
    }
    return MouseReport{*button, pressed, fromOne - Point{1, 1}};
}

} // namespace

void InputDecoder::Feed(std::string_view bytes) {
    buffer_.erase(0, std::exchange(start_, 0)).append(bytes);
    waitForKey_ = true;
}

void InputDecoder::Clear() {
    buffer_.clear();
    start_ = 0;
}

std::optional<Input> InputDecoder::Next() {
    while (!Empty()) {
        const Step step = Decode(std::string_view(buffer_).substr(start_));
        start_ += step.bytes;
        if (step.bytes == 0 || step.input) {
            return step.input;
        }
    }
    return std::nullopt;
}

InputDecoder::Step InputDecoder::Decode(std::string_view bytes) {
    if (mouse_ && bytes.starts_with(decimalReportStart)) {
        return WaitedFor(DecodeDecimalReport(bytes), bytes);
    }
    if (mouse_ && bytes.starts_with(byteReportStart)) {
        return WaitedFor(DecodeByteReport(bytes), bytes);
    }
    for (std::size_t length = 1; length <= bytes.size(); ++length) {
        const KeyMatch match = keys_(bytes.substr(0, length));
        if (match.keyCode) {
            return {length, SpecialKey{*match.keyCode}};
        }
        if (!match.partial) {
            return bytes.starts_with(controlSequenceStart) ? SkipUnknownKey(bytes)
                                                           : DecodeCharacter(bytes);
        }
    }
    return waitForKey_ ? Step{} : DecodeCharacter(bytes);
}

/// A report whose rest is late was not a report: a paste, or a quick Alt-[, has these bytes too.
InputDecoder::Step InputDecoder::WaitedFor(Step step, std::string_view bytes) const {
    return step.bytes == 0 && !waitForKey_ ? DecodeCharacter(bytes) : step;
}

InputDecoder::Step InputDecoder::SkipUnknownKey(std::string_view bytes) const {
    const std::size_t end = bytes.find_first_not_of("0123456789;:", controlSequenceStart.size());
    if (std::min(end, bytes.size()) >= longestControlSequence) {
        return DecodeCharacter(bytes);
    }
    if (end == std::string_view::npos) {
        return waitForKey_ ? Step{} : DecodeCharacter(bytes);
    }
    return bytes[end] >= '@' && bytes[end] <= '~' ? Step{end + 1} : DecodeCharacter(bytes);
}

InputDecoder::Step InputDecoder::DecodeCharacter(std::string_view bytes) const {
    const auto lead = static_cast<std::uint8_t>(bytes.front());
    if (lead == 0) {
        return {1};
    }
    if (lead < 0x80 || !encoding_.IsUtf8()) {
        return {1, TypedChar{encoding_.CharOf(lead)}};
    }
    const std::size_t length = SequenceLength(bytes.front());
    const std::string_view sequence = bytes.substr(0, length);
    if (sequence.size() < length && std::ranges::all_of(sequence.substr(1), IsContinuation)) {
        return {};
    }
    const auto [code, used] = DecodeChar(sequence);
    const bool valid = used > 1 && code != 0 && !IsSurrogate(code);
    return valid ? Step{used, TypedChar{code}} : Step{used};
}

InputDecoder::Step InputDecoder::DecodeDecimalReport(std::string_view bytes) {
    std::array<int, 3> fields{};
    std::size_t field = 0;
    for (std::size_t at = decimalReportStart.size(); at < bytes.size(); ++at) {
        const char byte = bytes[at];
        if (IsAsciiDigit(static_cast<char32_t>(byte)) && at < longestDecimalReport) {
            fields.at(field) = Saturate(Wide{fields.at(field)} * 10 + (byte - '0'));
        } else if (byte == ';' && field + 1 < fields.size()) {
            ++field;
        } else if (byte == 'M' || byte == 'm') {
            return {at + 1, Report(ButtonOf(fields[0]), byte == 'M', {fields[1], fields[2]})};
        } else {
            return {at}; // broken off: what follows is ordinary input again
        }
    }
    return {};
}

InputDecoder::Step InputDecoder::DecodeByteReport(std::string_view bytes) {
    constexpr std::size_t length = byteReportStart.size() + 3;
    if (bytes.size() < length) {
        return {};
    }
    const auto field = [bytes](std::size_t index) {
        return static_cast<std::uint8_t>(bytes[byteReportStart.size() + index]) - byteReportBias;
    };
    const Point cell{field(1), field(2)};
    const auto button = ButtonOf(field(0));
    if (button == noButton) {
        return {length, Report(lastPressed_, false, cell)};
    }
    lastPressed_ = button.value_or(lastPressed_);
    return {length, Report(button, true, cell)};
}

} // namespace jm
