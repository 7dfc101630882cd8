// A terminal emulator: what a user would see of the bytes that a program writes.
#pragma once

#include "base/immovable.h"
#include "base/plane.h"

#include <memory>
#include <string>
#include <string_view>

struct VTerm;

namespace jm::rig {

struct Cell {
    std::string text;  ///< UTF-8, with its combining characters; empty after a wide character
    std::string style; ///< as "yellow/blue bold"; empty for white on black without attributes
};

class Emulator : Immovable {
public:
    explicit Emulator(Size size);

    void Feed(std::string_view bytes);
    void Resize(Size size);

    [[nodiscard]] Size Dimensions() const;
    [[nodiscard]] Cell At(Point position) const;
    [[nodiscard]] Point Cursor() const;

    /// The rows of a region, without blanks at their ends and without blank rows at the bottom.
    [[nodiscard]] std::string Picture(Rect region = everything) const;

    /// The same, with each run of cells that have a style written as "[style|text]".
    [[nodiscard]] std::string StyledPicture(Rect region = everything) const;

    [[nodiscard]] bool CursorVisible() const { return cursorVisible_; }
    [[nodiscard]] bool ReportsMouse() const { return reportsMouse_; }
    [[nodiscard]] bool OnAlternateScreen() const { return onAlternateScreen_; }
    [[nodiscard]] int Bells() const { return bells_; }

    static constexpr Rect everything{{0, 0}, {maxInt, maxInt}};

private:
    [[nodiscard]] std::string Render(Rect region, bool styled) const;

    std::unique_ptr<VTerm, void (*)(VTerm*)> vterm_;
    std::string unfinished_; // the beginning of a character or of a control sequence
    bool cursorVisible_ = true;
    bool reportsMouse_ = false;
    bool onAlternateScreen_ = false;
    int bells_ = 0;
};

} // namespace jm::rig
