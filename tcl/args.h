// The words of a command, as its procedure and the handlers of its subcommands see them.
#pragma once

#include "tcl/error.h"
#include "tcl/obj.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string_view>

namespace jm {

/// As the most words of an Arity: any number.
inline constexpr std::size_t many = std::numeric_limits<std::size_t>::max();

/// How many words a command or subcommand takes after its own name.
struct Arity {
    std::size_t least = 0;
    std::size_t most = many;

    [[nodiscard]] constexpr bool Allows(std::size_t count) const {
        return count >= least && count <= most;
    }
};

/// How usage messages begin.
namespace wording {
inline constexpr std::string_view shouldBe = "wrong # args: should be";
inline constexpr std::string_view shouldBeWide = "wrong # args:  should be";
} // namespace wording

/// The words not yet consumed, counted from 0. A view: valid while the command runs.
class Args {
public:
    Args() = default;

    /// The arguments of a command, given all its words.
    explicit Args(std::span<Tcl_Obj* const> words) : words_(words), first_(1) {}

    [[nodiscard]] std::size_t Count() const { return words_.size() - first_; }
    [[nodiscard]] bool Empty() const { return Count() == 0; }

    std::string_view operator[](std::size_t index) const { return TextOf(Words()[index]); }

    /// A word as a value, which spares a copy when it is parsed or passed on.
    [[nodiscard]] Obj Value(std::size_t index) const { return Obj(Words()[index]); }
    [[nodiscard]] std::span<Tcl_Obj* const> Words() const { return words_.subspan(first_); }

    /// The arguments after the first `count`.
    [[nodiscard]] Args Drop(std::size_t count) const {
        Args rest = *this;
        rest.first_ += std::min(count, Count());
        return rest;
    }

    /// The command's name as it was called.
    [[nodiscard]] std::string_view Command() const { return TextOf(words_.front()); }

    /// The same without its namespace.
    [[nodiscard]] std::string_view CommandTail() const;

    /// The word consumed last: to a handler, its subcommand as it was typed.
    [[nodiscard]] std::string_view Subcommand() const { return TextOf(words_[first_ - 1]); }

    /// The error `<opening> "<command> <usage>"`, with at most `longest` characters of the command.
    [[nodiscard]] Error UsageError(std::string_view usage,
                                   std::string_view opening = wording::shouldBe,
                                   std::size_t longest = many) const;

    /// Throws that error unless the number of words fits.
    void Expect(Arity arity, std::string_view usage,
                std::string_view opening = wording::shouldBe) const;

private:
    std::span<Tcl_Obj* const> words_;
    std::size_t first_ = 0;
};

} // namespace jm
