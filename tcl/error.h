// The one exception of the toolkit: a failure on its way to the script that caused it.
#pragma once

#include "base/format.h"

#include <concepts>
#include <exception>
#include <memory>
#include <string>

#include <tcl.h>

namespace jm {

/// An interpreter's result, return code and error information, kept safe from other scripts.
class SavedState {
public:
    explicit SavedState(Tcl_Interp* interp, int code = TCL_OK)
        : state_(Tcl_SaveInterpState(interp, code), Tcl_DiscardInterpState) {}

    /// Puts the state back, which can be done once, and gives its return code.
    int Restore(Tcl_Interp* interp) { return Tcl_RestoreInterpState(interp, state_.release()); }

private:
    std::unique_ptr<Tcl_InterpState_, void (*)(Tcl_InterpState)> state_;
};

class Error : public std::exception {
public:
    template <class... Values>
    explicit Error(FormatString<sizeof...(Values)> format, const Values&... values)
        : message_(Format(format, values...)) {}

    /// What the interpreter just failed with. The code may also be a break, continue or return.
    static Error FromInterp(Tcl_Interp* interp, int code = TCL_ERROR);

    /// `<opening><what the error number means><closing>`, with the errorCode that goes with it.
    static Error FromPosix(Tcl_Interp* interp, int number, std::string_view opening,
                           std::string_view closing = {});

    /// Adds the line "\n    (<note>)" to the errorInfo that scripts will see.
    void AddContext(std::string_view note);

    /// Puts the message of a later failure behind this one's, as the interpreter's append does.
    /// The later one's errorInfo and errorCode are not kept.
    void AppendMessage(const Error& later);

    /// Leaves the failure in the interpreter and gives the code to return to it.
    int Deliver(Tcl_Interp* interp);

    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    std::string context_;
    std::shared_ptr<SavedState> state_; // shared, since exceptions must be copyable
};

/// Runs `body` for a C caller, through which nothing may be thrown, and gives its return code.
int Trampoline(Tcl_Interp* interp, std::invocable auto&& body) noexcept {
    try {
        body();
        return TCL_OK;
    } catch (Error& error) {
        return error.Deliver(interp);
    } catch (const std::exception& other) {
        return Error("{}", other.what()).Deliver(interp);
    }
}

/// Runs `body`, and notes in the errorInfo of its failure what `describe` says was going on.
auto WithContext(std::invocable auto&& body, std::invocable auto&& describe) {
    try {
        return body();
    } catch (Error& error) {
        error.AddContext(describe());
        throw;
    }
}

/// Ends the program over a broken invariant.
[[noreturn]] void Panic(std::string_view message);

} // namespace jm
