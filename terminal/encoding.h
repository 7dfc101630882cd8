// What a terminal speaks: UTF-8, or an encoding with one byte to the character.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace jm {

/// The key code of a character above 255 is this plus its code point.
inline constexpr int unicodeKeyBase = 0x1000000;

class TerminalEncoding {
public:
    /// The interpreter's encoding of this name, or its system encoding for a null name. Of a
    /// multi-byte encoding other than UTF-8 only the single bytes are used.
    static std::optional<TerminalEncoding> Named(const char* name);

    [[nodiscard]] bool IsUtf8() const { return utf8_; }

    /// In UTF-8 the code points up to 255 count as the bytes.
    [[nodiscard]] char32_t CharOf(std::uint8_t byte) const { return chars_[byte]; }
    [[nodiscard]] std::optional<std::uint8_t> ByteOf(char32_t code) const;

    /// The key code of a typed character, if the encoding has that character.
    [[nodiscard]] std::optional<int> KeyCodeOf(char32_t code) const;

    /// The character that a key code types; empty for any other key.
    [[nodiscard]] std::string KeyText(int keyCode) const;

private:
    TerminalEncoding() = default;

    bool utf8_ = false;
    std::array<char32_t, 256> chars_{};
    std::unordered_map<char32_t, std::uint8_t> movedBytes_; // where byte and code point differ
};

} // namespace jm
