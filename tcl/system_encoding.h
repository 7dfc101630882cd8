// Between the interpreter's strings and the bytes that the operating system deals in.
#pragma once

#include <string>
#include <string_view>

namespace jm {

std::string FromSystemEncoding(std::string_view bytes);
std::string ToSystemEncoding(std::string_view text);

} // namespace jm
