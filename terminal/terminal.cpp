#include "terminal/terminal.h"

#include "tcl/error.h"
#include "terminal/glyphs.h"
#include "terminal/signals.h"

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#define NCURSES_NOMACROS
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

namespace jm {
namespace {

// The reports are asked for and decoded here: curses merges or loses those that come in a rush.
constexpr const char* mouseOn = "\033[?1000h\033[?1006h";
constexpr const char* mouseOff = "\033[?1006l\033[?1000l";

constexpr int defaultEscapeDelayMs = 35;

/// Curses writes characters as the locale says, which need not be what the terminal speaks.
void MatchLocale(const TerminalEncoding& encoding) {
    if (!encoding.IsUtf8()) {
        std::setlocale(LC_CTYPE, "C");
    } else if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

void StartCurses() {
    // The handlers of curses would draw over a child program, and fight with ours.
    constexpr std::array signals{SIGTSTP, SIGINT, SIGTERM, SIGWINCH};
    std::array<struct sigaction, signals.size()> actions{};
    for (std::size_t i = 0; i < signals.size(); ++i) {
        sigaction(signals.at(i), nullptr, &actions.at(i));
    }
    if (!newterm(nullptr, stdout, stdin)) {
        const char* type = std::getenv("TERM");
        throw Error(R"(can't start curses on a terminal of type "{}")", type ? type : "");
    }
    for (std::size_t i = 0; i < signals.size(); ++i) {
        sigaction(signals.at(i), &actions.at(i), nullptr);
    }
}

/// A capability as it goes down the line; empty if the terminal lacks it.
std::string Expanded(const char* capability) {
    static std::string bytes;
    bytes.clear();
    tputs(capability, 1, [](int byte) {
        bytes += static_cast<char>(byte);
        return byte;
    });
    return bytes;
}

std::string ToLastRow() {
    return Expanded(cursor_address ? tiparm(cursor_address, LINES - 1, 0) : nullptr);
}

/// While it lives, output waits for a slow terminal. Anyone who shares the terminal can make it
/// non-blocking, and then curses would spin and the C library would drop what does not fit.
class BlockingOutput : Immovable {
public:
    BlockingOutput() { SetFlags(flags_ & ~O_NONBLOCK); }
    ~BlockingOutput() { SetFlags(flags_); }

private:
    void SetFlags(int flags) const {
        if (flags_ >= 0 && (flags_ & O_NONBLOCK) != 0) {
            fcntl(STDOUT_FILENO, F_SETFL, flags);
        }
    }

    int flags_ = fcntl(STDOUT_FILENO, F_GETFL);
};

void Send(const std::string& bytes) {
    const BlockingOutput blocking;
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

/// Scripts and recordings know the keys from BackTab on by codes two lower than those of curses.
int ToolkitKeyCode(int code) {
    constexpr int firstNameless = 600;
    if (code <= KEY_LL) {
        return code;
    }
    return code >= KEY_BTAB && code <= KEY_UNDO ? code - 2 : firstNameless + code - KEY_A1;
}

KeyMatch LookUpKey(std::string_view bytes) {
    if (bytes.back() == '\0') {
        return {};
    }
    const int code = key_defined(std::string(bytes).c_str());
    return code > 0 ? KeyMatch{ToolkitKeyCode(code)} : KeyMatch{.partial = code < 0};
}

short CursesColor(Color color) {
    constexpr std::array<short, 8> numbers{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return numbers.at(static_cast<std::size_t>(color));
}

attr_t CursesAttributes(Attributes attributes) {
    const auto bit = [attributes](Attribute ours, attr_t theirs) {
        return attributes.Has(ours) ? theirs : A_NORMAL;
    };
    return bit(Attribute::blink, A_BLINK) | bit(Attribute::bold, A_BOLD) |
           bit(Attribute::dim, A_DIM) | bit(Attribute::reverse, A_REVERSE) |
           bit(Attribute::underline, A_UNDERLINE);
}

chtype AsByte(const Cell& cell, const TerminalEncoding& encoding) {
    const bool isGlyph = cell.kind == Cell::Kind::glyph;
    if (const auto byte = encoding.ByteOf(cell.text[0]); byte && !isGlyph) {
        return *byte;
    }
    // Text in a code page may have characters that the line lacks, and that the glyphs have.
    const GlyphForms forms =
        FormsOfGlyph(isGlyph ? static_cast<int>(cell.text[0]) : GlyphOf(cell.text[0]));
    if (forms.lineDrawing && (NCURSES_ACS(*forms.lineDrawing) & A_ALTCHARSET) != 0) {
        return NCURSES_ACS(*forms.lineDrawing);
    }
    return encoding.ByteOf(forms.unicode).value_or(forms.ascii);
}

cchar_t AsCharacter(const Cell& cell, short pair) {
    std::array<wchar_t, CCHARW_MAX> text{};
    if (cell.kind == Cell::Kind::glyph) {
        text[0] = static_cast<wchar_t>(FormsOfGlyph(static_cast<int>(cell.text[0])).unicode);
    } else {
        std::ranges::copy(cell.text, text.begin());
    }
    cchar_t character{};
    setcchar(&character, text.data(), CursesAttributes(cell.style.attributes), pair, nullptr);
    return character;
}

void SendChanges(Cursor cursor) {
    const BlockingOutput blocking;
    const bool visible = wmove(stdscr, cursor.cell.y, cursor.cell.x) == OK && cursor.visible;
    // Curses sends the cursor's visibility only when it changes.
    if (!visible) {
        curs_set(0);
    }
    leaveok(stdscr, !visible && cursor_invisible);
    wrefresh(stdscr);
    if (visible) {
        curs_set(1);
    }
}

} // namespace

Terminal::Terminal(TerminalEncoding encoding) : encoding_(std::move(encoding)), pairs_(1) {
    NoteTerminal();
    MatchLocale(encoding_);
    StartCurses();
    if (!encoding_.IsUtf8()) {
        use_legacy_coding(2); // bytes above 127 go out as they are
    }
    if (!std::getenv("ESCDELAY")) {
        set_escdelay(defaultEscapeDelayMs);
    }
    color_ = has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS > 1;
    mouse_ = key_mouse && std::string_view(key_mouse).starts_with("\033[");
    shown_ = Surface({COLS, LINES});
    wideRows_.resize(static_cast<std::size_t>(LINES));
    Take();
    raw();
    noecho();
    nonl();
    idlok(stdscr, true); // scroll the terminal rather than draw moved rows again
    typeahead(-1);
    curs_set(0);
    DiscardWaiting();
}

void Terminal::Take() {
    // The cancel character comes first, in case a sequence was cut off in the middle.
    ArmRescue("\030" + ToLastRow() + Expanded(exit_attribute_mode) + Expanded(orig_pair) +
              Expanded(keypad_local) + (mouse_ ? mouseOff : "") + Expanded(exit_ca_mode) +
              Expanded(cursor_normal));
    state_ = State::taken;
    keypad(stdscr, true);
    if (mouse_) {
        Send(mouseOn);
    }
}

/// Curses knows nothing of a stop, and believes the terminal to be as it left it.
void Terminal::Retake() {
    reset_prog_mode(); // in the background, this stops the process again
    Take();
    curs_set(1);
    Send(Expanded(enter_ca_mode));
}

void Terminal::GiveBack(State next) {
    if (mouse_) {
        Send(mouseOff);
    }
    curs_set(1);
    endwin();
    // Curses saves the cursor whenever it scrolls. Some terminals restore that one, hidden as it
    // may have been, on leaving the alternate screen.
    Send(Expanded(cursor_normal));
    DisarmRescue();
    RestoreTerminal();
    state_ = next;
}

void Terminal::Suspend() {
    if (state_ == State::taken) {
        GiveBack(State::suspended);
    }
}

void Terminal::Resume() {
    if (state_ == State::suspended) {
        Take();
        // Back to the alternate screen before the cursor is hidden: some terminals save its
        // visibility on the way in, and would hide it again on the way out.
        wclear(stdscr);
        wrefresh(stdscr);
        Repaint();
    }
}

void Terminal::Close(Picture picture) {
    if (WasStopped()) {
        Repaint();
    }
    if (std::exchange(state_, State::closed) != State::taken) {
        return;
    }
    if (picture == Picture::cleared) {
        wclear(stdscr);
        wrefresh(stdscr);
    } else if (enter_ca_mode && exit_ca_mode) {
        // The picture would go with the alternate screen, so it is copied to the normal one.
        Send(Expanded(exit_ca_mode));
        wrefresh(curscr);
        Send(ToLastRow() + Expanded(enter_ca_mode));
    }
    GiveBack(State::closed);
}

int Terminal::BaudRate() {
    return baudrate();
}

short Terminal::Jm_ColorPair(Style style) {
    if (!color_) {
        return 0;
    }
    // Pair 0 is white on black already. It costs no bytes, and leaves 63 pairs for the 63 others.
    const Style colors{style.foreground, style.background};
    if (const auto found = std::ranges::find(pairs_, colors); found != pairs_.end()) {
        return static_cast<short>(found - pairs_.begin());
    }
    const std::size_t pair = nextPair_;
    nextPair_ = std::cmp_less(pair + 1, COLOR_PAIRS) ? pair + 1 : 1;
    pairs_.resize(std::max(pairs_.size(), pair + 1));
    pairs_[pair] = colors;
    init_pair(static_cast<short>(pair), CursesColor(colors.foreground),
              CursesColor(colors.background));
    return static_cast<short>(pair);
}

bool Terminal::SendRow(int y) {
    if (wmove(stdscr, y, 0) != OK) {
        return false;
    }
    const auto whole = shown_.Row(y);
    const auto row = whole.first(std::min(whole.size(), static_cast<std::size_t>(COLS)));
    std::vector<cchar_t> characters;
    std::vector<chtype> bytes;
    bool wide = false;
    for (std::size_t x = 0; x < row.size(); ++x) {
        Cell cell = row[x];
        if (cell.kind == Cell::Kind::wide) {
            if (x + 1 < row.size() && row[x + 1].kind == Cell::Kind::rightHalf) {
                wide = true;
                ++x;
            } else {
                cell = Cell::Blank(cell.style);
            }
        }
        const short pair = Jm_ColorPair(cell.style);
        if (encoding_.IsUtf8()) {
            characters.push_back(AsCharacter(cell, pair));
        } else {
            bytes.push_back(AsByte(cell, encoding_) | CursesAttributes(cell.style.attributes) |
                            static_cast<chtype>(COLOR_PAIR(pair)));
        }
    }
    // These two copy cells and interpret nothing: no wrapping, no scrolling, no control codes.
    if (encoding_.IsUtf8()) {
        wadd_wchnstr(stdscr, characters.data(), Saturate(characters.size()));
    } else {
        waddchnstr(stdscr, bytes.data(), Saturate(bytes.size()));
    }
    return wide;
}

bool Terminal::ShowsWide() const {
    return std::ranges::find(wideRows_, true) != wideRows_.end();
}

void Terminal::Show(const Surface& picture, Cursor cursor) {
    if (state_ != State::taken) {
        return;
    }
    cursor_ = cursor;
    const bool showedWide = ShowsWide();
    for (int y = 0; y < ScreenSize().height; ++y) {
        if (shown_.TakeRow(picture, y)) {
            wideRows_[static_cast<std::size_t>(y)] = SendRow(y);
        }
    }
    // Curses moves the cells of a row with the terminal's insertion and deletion of characters,
    // and may write a wide character and then insert in front of it: the terminal shifts a copy
    // past the row's new end, where curses believes in a blank. Rows that move by scrolling keep
    // their cells, so the whole screen before and after is asked.
    idcok(stdscr, !showedWide && !ShowsWide());
    if (WasStopped()) {
        Repaint();
    } else {
        SendChanges(cursor_);
    }
}

void Terminal::Repaint() {
    if (state_ != State::taken) {
        return;
    }
    if (WasStopped()) {
        Retake();
    }
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resize_term(size.ws_row, size.ws_col);
    }
    wclear(stdscr);
    for (int y = 0; y < ScreenSize().height; ++y) {
        wideRows_[static_cast<std::size_t>(y)] = SendRow(y);
    }
    SendChanges(cursor_);
}

void Terminal::Beep() {
    if (state_ == State::taken) {
        const BlockingOutput blocking;
        beep();
        doupdate();
    }
}

InputDecoder Terminal::MakeDecoder() const {
    return {encoding_, LookUpKey, mouse_};
}

std::string Terminal::ReadWaiting() {
    std::array<char, 256> buffer;
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
    const auto count = poll(&input, 1, 0) > 0 ? read(input.fd, buffer.data(), buffer.size()) : 0;
    return {buffer.data(), count > 0 ? static_cast<std::size_t>(count) : 0};
}

void Terminal::DiscardWaiting() {
    tcflush(STDIN_FILENO, TCIFLUSH);
}

std::chrono::milliseconds Terminal::EscapeDelay() {
    return std::chrono::milliseconds(get_escdelay());
}

} // namespace jm
