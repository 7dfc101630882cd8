// Strings that are stored once for the whole process, and so compare by address.
#pragma once

#include <string>
#include <string_view>

namespace jm {

/// The default one is the empty string.
class InternedString {
public:
    InternedString() = default;

    [[nodiscard]] std::string_view Text() const { return text_ ? std::string_view(*text_) : ""; }
    friend bool operator==(InternedString, InternedString) = default;

private:
    explicit InternedString(const std::string* text) : text_(text) {}
    friend InternedString Jm_InternString(std::string_view text);

    const std::string* text_ = nullptr;
};

InternedString Jm_InternString(std::string_view text);

} // namespace jm
