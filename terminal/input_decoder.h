// Turns the bytes that a terminal sends into characters, special keys and mouse reports.
#pragma once

#include "base/plane.h"
#include "terminal/encoding.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace jm {

/// The key code under which a mouse report counts as a key.
inline constexpr int mouseKeyCode = 539;

struct TypedChar {
    char32_t code;
    friend bool operator==(TypedChar, TypedChar) = default;
};

struct SpecialKey {
    int keyCode;
    friend bool operator==(SpecialKey, SpecialKey) = default;
};

struct MouseReport {
    int button; ///< 1 to 3
    bool pressed;
    Point cell;
    friend bool operator==(MouseReport, MouseReport) = default;
};

using Input = std::variant<TypedChar, SpecialKey, MouseReport>;

/// What some bytes are to a terminal's table of keys.
struct KeyMatch {
    std::optional<int> keyCode; ///< they are this key's whole sequence
    bool partial = false;       ///< they begin a longer sequence
};

/// Never waits: a sequence that is not complete stays in it until more bytes are fed.
class InputDecoder {
public:
    using KeyTable = std::function<KeyMatch(std::string_view)>;

    InputDecoder(TerminalEncoding encoding, KeyTable keys, bool mouse)
        : encoding_(std::move(encoding)), keys_(std::move(keys)), mouse_(mouse) {}

    void Feed(std::string_view bytes);

    /// The next complete input. NULs, invalid bytes, special keys that the table lacks, and
    /// reports of the wheel or of motion are passed over.
    std::optional<Input> Next();

    /// Gives up waiting for the rest of a key's sequence or of a mouse report: what there is was
    /// typed key by key. A character that has begun can be nothing else, and is always waited for.
    void StopWaiting() { waitForKey_ = false; }
    [[nodiscard]] bool IsWaitingForKey() const { return waitForKey_ && !Empty(); }

    [[nodiscard]] bool Empty() const { return start_ == buffer_.size(); }
    void Clear();

private:
    /// The first `bytes` bytes stand for `input`, or for nothing. With none, more must come first.
    struct Step {
        std::size_t bytes = 0;
        std::optional<Input> input;
    };

    Step Decode(std::string_view bytes);
    [[nodiscard]] Step WaitedFor(Step step, std::string_view bytes) const;
    [[nodiscard]] Step SkipUnknownKey(std::string_view bytes) const;
    [[nodiscard]] Step DecodeCharacter(std::string_view bytes) const;
    static Step DecodeDecimalReport(std::string_view bytes);
    Step DecodeByteReport(std::string_view bytes);

    TerminalEncoding encoding_;
    KeyTable keys_;
    bool mouse_;
    std::string buffer_;
    std::size_t start_ = 0;
    bool waitForKey_ = true;
    int lastPressed_ = 0; // the older form of report does not say which button was released
};

} // namespace jm
