#include "tcl/system_encoding.h"

#include "base/numbers.h"

#include <tcl.h>

namespace jm {
namespace {

std::string Convert(decltype(&Tcl_ExternalToUtfDString) convert, std::string_view source) {
    Tcl_DString buffer;
    convert(nullptr, source.data(), Saturate(source.size()), &buffer);
    std::string converted(buffer.string, static_cast<std::size_t>(buffer.length));
    Tcl_DStringFree(&buffer);
    return converted;
}

} // namespace

std::string FromSystemEncoding(std::string_view bytes) {
    return Convert(Tcl_ExternalToUtfDString, bytes);
}

std::string ToSystemEncoding(std::string_view text) {
    return Convert(Tcl_UtfToExternalDString, text);
}

} // namespace jm
