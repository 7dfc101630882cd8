// The terminal on standard input and output: taking it, showing pictures on it, and giving it back.
#pragma once

#include "base/immovable.h"
#include "terminal/encoding.h"
#include "terminal/input_decoder.h"
#include "terminal/surface.h"

#include <chrono>
#include <string>
#include <vector>

namespace jm {

struct Cursor {
    Point cell; ///< matters even while it is not visible, on a terminal that cannot hide it
    bool visible = false;
};

/// One to a process. While it is suspended or closed, nothing is sent to the terminal.
class Terminal : Immovable {
public:
    /// Starts curses in raw mode and discards what was typed ahead. Throws if it cannot start.
    explicit Terminal(TerminalEncoding encoding);
    ~Terminal() { Close(); }

    /// Lends the terminal out in its original modes, and takes it back with its picture.
    void Suspend();
    void Resume();

    enum class Picture { cleared, kept };

    /// Gives the terminal back for good.
    void Close(Picture picture = Picture::cleared);

    /// Its size at the start.
    [[nodiscard]] Size ScreenSize() const { return shown_.Bounds().size; }
    [[nodiscard]] bool HasColor() const { return color_; }
    [[nodiscard]] static int BaudRate();

    /// Sends what differs from the last picture. It has the size of ScreenSize.
    void Show(const Surface& picture, Cursor cursor);

    /// Sends the whole picture again, or as much as fits the terminal's present size.
    void Repaint();
    void Beep();

    /// A decoder for this terminal's bytes.
    [[nodiscard]] InputDecoder MakeDecoder() const;

    /// Some of the bytes that are waiting, a few hundred at most. Never blocks.
    [[nodiscard]] static std::string ReadWaiting();
    static void DiscardWaiting();

    /// How long the rest of a key's sequence may take to arrive.
    [[nodiscard]] static std::chrono::milliseconds EscapeDelay();

private:
    enum class State { taken, suspended, closed };

    void Take();
    void Retake();
    void GiveBack(State next);
    /// Gives whether the row holds a wide character.
    bool SendRow(int y);
    [[nodiscard]] bool ShowsWide() const;
    short Jm_ColorPair(Style style);

    TerminalEncoding encoding_;
    State state_ = State::closed;
    bool color_ = false;
    bool mouse_ = false;
    Surface shown_{{}};
    std::vector<bool> wideRows_; // of those shown, the rows that hold a wide character
    Cursor cursor_;
    std::vector<Style> pairs_; // the colours of each colour pair in use, by its number
    std::size_t nextPair_ = 1;
};

} // namespace jm
