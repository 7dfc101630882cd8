// Values of the interpreter: what commands return and what scripts are made of.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <tcl.h>

namespace jm {

/// The string form of a value; valid while the value lives unchanged.
std::string_view TextOf(Tcl_Obj* value);

/// A counted reference to a value. The default one is the empty string, which is the empty list.
class Obj {
public:
    Obj() = default;
    explicit Obj(Tcl_Obj* value);
    Obj(std::string_view text);
    Obj(const std::string& text) : Obj(std::string_view(text)) {}
    Obj(const char* text) : Obj(std::string_view(text)) {}
    template <std::integral Number>
    Obj(Number number) : Obj(Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(number))) {}

    /// Prints as scripts print doubles; Format gives the shorter "%g" form.
    static Obj Double(double number) { return Obj(Tcl_NewDoubleObj(number)); }
    static Obj List(std::initializer_list<Obj> elements);
    static Obj ListOf(const auto& elements) {
        Obj list;
        for (const auto& element : elements) {
            list.Append(element);
        }
        return list;
    }

    Obj(const Obj& other) : Obj(other.value_) {}
    Obj(Obj&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
    Obj& operator=(Obj other) noexcept {
        std::swap(value_, other.value_);
        return *this;
    }
    ~Obj();

    /// Adds an element to a value that is a list.
    void Append(const Obj& element);

    [[nodiscard]] std::string_view Text() const { return value_ ? TextOf(value_) : ""; }

    /// The value for the interpreter's own functions; never null.
    [[nodiscard]] Tcl_Obj* Get() const;

private:
    mutable Tcl_Obj* value_ = nullptr; // the empty value is made only when someone asks for it
};

} // namespace jm
