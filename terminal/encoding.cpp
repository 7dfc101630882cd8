#include "terminal/encoding.h"

#include "base/utf8.h"

#include <memory>
#include <numeric>

#include <tcl.h>

namespace jm {
namespace {

char32_t DecodeByte(Tcl_Encoding encoding, char byte) {
    std::array<char, 16> text{};
    int length = 0;
    Tcl_ExternalToUtf(nullptr, encoding, &byte, 1, TCL_ENCODING_START | TCL_ENCODING_END, nullptr,
                      text.data(), text.size(), nullptr, &length, nullptr);
    return length > 0 ? DecodeChar(text.data()).code : U'\ufffd';
}

} // namespace

std::optional<TerminalEncoding> TerminalEncoding::Named(const char* name) {
    const std::unique_ptr<Tcl_Encoding_, void (*)(Tcl_Encoding)> found(
        Tcl_GetEncoding(nullptr, name), Tcl_FreeEncoding);
    if (!found) {
        return std::nullopt;
    }
    TerminalEncoding encoding;
    encoding.utf8_ = std::string_view(Tcl_GetEncodingName(found.get())) == "utf-8";
    std::iota(encoding.chars_.begin(), encoding.chars_.end(), U'\0');
    // Control sequences are ASCII, so the lower half is ASCII on any terminal that works at all.
    for (unsigned byte = 0x80; byte <= 0xff && !encoding.utf8_; ++byte) {
        const char32_t code = DecodeByte(found.get(), static_cast<char>(byte));
        encoding.chars_.at(byte) = code;
        if (code != byte && code != U'\ufffd') {
            encoding.movedBytes_.emplace(code, byte);
        }
    }
    return encoding;
}

std::optional<std::uint8_t> TerminalEncoding::ByteOf(char32_t code) const {
    if (code < chars_.size() && chars_[code] == code) {
        return static_cast<std::uint8_t>(code);
    }
    const auto found = movedBytes_.find(code);
    return found == movedBytes_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<int> TerminalEncoding::KeyCodeOf(char32_t code) const {
    if (const auto byte = ByteOf(code)) {
        return *byte;
    }
    return utf8_ ? std::optional(unicodeKeyBase + static_cast<int>(code)) : std::nullopt;
}

std::string TerminalEncoding::KeyText(int keyCode) const {
    if (keyCode > 0 && keyCode <= 0xff) {
        return EncodeChar(CharOf(static_cast<std::uint8_t>(keyCode)));
    }
    return keyCode > unicodeKeyBase ? EncodeChar(static_cast<char32_t>(keyCode - unicodeKeyBase))
                                    : "";
}

} // namespace jm
