// The interpreter: evaluating scripts, global variables and background errors.
#pragma once

#include "tcl/error.h"
#include "tcl/obj.h"

#include <concepts>
#include <functional>
#include <optional>
#include <string>

namespace jm {

/// A handle, cheap to copy. Evaluating, and reading or writing a variable (through its traces),
/// can run any script.
class Interp {
public:
    explicit Interp(Tcl_Interp* interp) : interp_(interp) {}

    [[nodiscard]] Tcl_Interp* Get() const { return interp_; }

    /// Throws what the interpreter holds unless `code` is TCL_OK.
    void Check(int code) const;

    /// Evaluates in the caller's scope. An Obj::List is one command whose words are taken as given.
    Obj Eval(const Obj& script) const { return Evaluate(script, 0); }
    Obj EvalGlobal(const Obj& script) const { return Evaluate(script, TCL_EVAL_GLOBAL); }

    // These name global variables.
    [[nodiscard]] std::optional<std::string> GetVar(const Obj& name) const;
    void SetVar(const Obj& name, const Obj& value) const;
    void TrySetVar(const Obj& name, const Obj& value) const;

    /// As `lappend` does, at no cost that grows with the list.
    void TryAppendElement(const Obj& name, const Obj& element) const;

    /// Runs `body` with nobody to return an error to: its failure goes to `bgerror`.
    void InBackground(std::invocable auto&& body) const noexcept {
        if (Trampoline(interp_, body) != TCL_OK) {
            Tcl_BackgroundError(interp_);
        }
    }

    /// Runs `body` as a command of the interpreter, so that the scripts it evaluates end with the
    /// same codes however deeply the caller is nested: at the outermost level, the interpreter
    /// would take a `return` for success.
    void AsCommand(const std::function<void()>& body) const;

private:
    Obj Evaluate(const Obj& script, int flags) const;

    Tcl_Interp* interp_;
};

/// Evaluates at global level a copy of `script`, which is thus free to change the original.
inline Obj Jm_GlobalEvalCopy(Interp interp, std::string_view script) {
    return interp.EvalGlobal(script);
}

} // namespace jm
