// Files, read and written through the interpreter in its system encoding.
#pragma once

#include "tcl/interp.h"

#include <memory>
#include <optional>
#include <string>

namespace jm {

/// The native form of a file name, with a leading "~" expanded.
std::string TranslateFileName(Interp interp, const Obj& name);

/// An open file that scripts cannot see.
class Channel {
public:
    /// Translates `name` and opens it in a mode of the `open` command.
    Channel(Interp interp, const Obj& name, const char* mode);

    [[nodiscard]] Tcl_Channel Get() const { return channel_.get(); }

    /// Reads a carriage return as it is, where the interpreter would take one by itself for the
    /// end of a line. Only a newline ends one then, with the carriage return before it if any.
    void KeepCarriageReturns();

    /// The next line without its ending; none at the end of the file, or if it cannot be read.
    std::optional<std::string> ReadLine();

    /// Writes and flushes. Throws if either fails.
    void WriteThrough(const Obj& text);

private:
    struct Close {
        void operator()(Tcl_Channel channel) const { Tcl_Close(nullptr, channel); }
    };
    std::unique_ptr<Tcl_Channel_, Close> channel_;
    std::string name_;
};

/// Writes to the interpreter's standard error, if it has one.
void WriteToStandardError(const Obj& text);

} // namespace jm
