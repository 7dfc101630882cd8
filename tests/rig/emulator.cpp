/*
 * Turns a stream of terminal bytes into a grid of cells with libvterm, and writes parts of that
 * grid as text. Feed keeps an incomplete end in unfinished_, passes the rest through DimToItalic
 * and hands it to the library, whose callbacks update the state kept in the Emulator. Both kinds
 * of picture come from Render, which asks At for one cell after another. DimToItalic and StyleOf
 * belong together: the first stores dim as italic, and the second names italic "dim".
 */
#include "tests/rig/emulator.h"

#include "base/format.h"
#include "base/utf8.h"

#include <array>

#include <vterm.h>

namespace jm::rig {
namespace {

constexpr std::string_view controlIntroducer = "\033[";
constexpr std::string_view parameterBytes = "0123456789;";

// libvterm garbles a character that comes in two writes, and DimToItalic needs whole sequences.
std::size_t FinishedLength(std::string_view bytes) {
    // The last escape is enough, since an unfinished sequence can stand nowhere but at the end.
    // "ab\033[2;4" gives 2, so the sequence waits for its final byte. "\033[?25" is not held back,
    // as "?" is no parameter byte here.
    if (const std::size_t escape = bytes.rfind('\033'); escape != std::string_view::npos) {
        const std::string_view tail = bytes.substr(escape);
        if (controlIntroducer.starts_with(tail.substr(0, 2)) &&
            tail.find_first_not_of(parameterBytes, 2) == std::string_view::npos) {
            return escape;
        }
    }
    // A UTF-8 character has at most four bytes, so an incomplete one shows three at most. With two
    // of the three bytes of 日, the lead byte is found at back 2, and 3 > 2 puts the cut before it.
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
        const std::size_t at = bytes.size() - back;
        if (!IsContinuation(bytes[at])) {
            return SequenceLength(bytes[at]) > back ? at : bytes.size();
        }
    }
    return bytes.size();
}

// libvterm has no dim cells and the toolkit no italic ones, so the one stands for the other.
void DimToItalic(std::string& bytes) {
    for (std::size_t at = 0; (at = bytes.find(controlIntroducer, at)) != std::string::npos;) {
        at += controlIntroducer.size();
        const std::size_t end = bytes.find_first_not_of(parameterBytes, at);
        if (end == std::string::npos || bytes[end] != 'm') {
            continue;
        }
        for (std::size_t next = 0; at < end; at = next + 1) {
            next = bytes.find_first_of(";m", at);
            const std::string_view parameter(&bytes[at], next - at);
            // In "38;5;2" the 2 is a palette index, and in "38;2;9;9;9" it is a colour format, so
            // neither may become 3.
            if (parameter == "38" || parameter == "48") {
                break; // colour numbers follow
            }
            if (parameter == "2") {
                bytes[at] = '3';
            }
        }
    }
}

// Not EncodeChar, whose form of the highest characters is the interpreter's own.
std::string ToUtf8(char32_t code) {
    if (code < 0x10000) {
        return EncodeChar(code);
    }
    // U+1F600 becomes f0 9f 98 80.
    const auto trail = [&](unsigned shift) {
        return static_cast<char>(0x80U | (code >> shift & 0x3fU));
    };
    return {static_cast<char>(0xf0U | code >> 18U), trail(12), trail(6), trail(0)};
}

std::string TextOf(const VTermScreenCell& cell) {
    constexpr std::uint32_t rightHalf = ~0U;
    // libvterm marks the column after a wide character this way. The empty result tells At about
    // it, while an erased cell yields a blank and so keeps its column in a picture.
    if (cell.chars[0] == rightHalf) {
        return "";
    }
    std::string text;
    for (const std::uint32_t code : cell.chars) {
        if (code == 0) {
            break;
        }
        text += ToUtf8(code);
    }
    return text.empty() ? " " : text;
}

std::string NameOf(const VTermColor& color, const char* byDefault) {
    constexpr std::array names{"black", "red",     "green", "yellow",
                               "blue",  "magenta", "cyan",  "white"};
    // RGB colours have no index and get the default name too. Index 3 gives "yellow" and index 12
    // gives "12".
    if (!VTERM_COLOR_IS_INDEXED(&color) || (color.type & VTERM_COLOR_DEFAULT_MASK) != 0) {
        return byDefault;
    }
    const std::size_t index = color.indexed.idx;
    return index < names.size() ? names[index] : std::to_string(index);
}

std::string StyleOf(const VTermScreenCell& cell) {
    std::string style = Format("{}/{}", NameOf(cell.fg, "white"), NameOf(cell.bg, "black"));
    if (style == "white/black") {
        style.clear();
    }
    const std::pair<bool, const char*> attributes[] = {
        {cell.attrs.blink != 0, "blink"},         {cell.attrs.bold != 0, "bold"},
        {cell.attrs.italic != 0, "dim"},          {cell.attrs.reverse != 0, "reverse"},
        {cell.attrs.underline != 0, "underline"},
    };
    for (const auto& [on, name] : attributes) {
        if (on) {
            style.append(style.empty() ? "" : " ").append(name);
        }
    }
    return style;
}

void TrimEnd(std::string& text, char blank) {
    // In a text of nothing but blanks the search gives npos, and npos + 1 wraps to 0, which erases
    // it all.
    text.erase(text.find_last_not_of(blank) + 1);
}

} // namespace

Emulator::Emulator(Size size) : vterm_(vterm_new(size.height, size.width), vterm_free) {
    // libvterm keeps the address of this table and of the Emulator, so the table is static and the
    // object must stay where it is.
    static constexpr VTermScreenCallbacks callbacks{
        .settermprop =
            [](VTermProp property, VTermValue* value, void* data) {
                auto& self = *static_cast<Emulator*>(data);
                switch (property) {
                case VTERM_PROP_CURSORVISIBLE: self.cursorVisible_ = value->boolean != 0; break;
                case VTERM_PROP_ALTSCREEN: self.onAlternateScreen_ = value->boolean != 0; break;
                case VTERM_PROP_MOUSE: self.reportsMouse_ = value->number != 0; break;
                default: break;
                }
                return 1;
            },
        .bell = [](void* data) { return ++static_cast<Emulator*>(data)->bells_; },
    };
    vterm_set_utf8(vterm_.get(), 1);
    VTermScreen* screen = vterm_obtain_screen(vterm_.get());
    vterm_screen_set_callbacks(screen, &callbacks, this);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
}

void Emulator::Feed(std::string_view bytes) {
    // The kept bytes go in front of the new ones. After "a\033[2" just the "a" is written, and a
    // later "m" completes the sequence.
    std::string text = unfinished_.append(bytes);
    const std::size_t length = FinishedLength(text);
    unfinished_.erase(0, length);
    DimToItalic(text);
    vterm_input_write(vterm_.get(), text.data(), length);
}

void Emulator::Resize(Size size) {
    vterm_set_size(vterm_.get(), size.height, size.width);
}

Size Emulator::Dimensions() const {
    Size size;
    vterm_get_size(vterm_.get(), &size.height, &size.width);
    return size;
}

Cell Emulator::At(Point position) const {
    VTermScreen* screen = vterm_obtain_screen(vterm_.get());
    VTermScreenCell cell{};
    if (!vterm_screen_get_cell(screen, {position.y, position.x}, &cell)) {
        throw std::out_of_range(Format("no cell at {} {}", position.x, position.y));
    }
    std::string text = TextOf(cell);
    // The right half of a wide character takes the style of the cell to its left, so that it does
    // not split a run in StyledPicture.
    if (text.empty() && position.x > 0) {
        return {"", At(position - Point{1, 0}).style};
    }
    return {std::move(text), StyleOf(cell)};
}

Point Emulator::Cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_.get()), &position);
    return {position.col, position.row};
}

std::string Emulator::Picture(Rect region) const {
    return Render(region, false);
}

std::string Emulator::StyledPicture(Rect region) const {
    return Render(region, true);
}

std::string Emulator::Render(Rect region, bool styled) const {
    const Size size = Dimensions();
    std::string picture;
    for (int y = region.origin.y; y < size.height && y < region.End(Axis::y); ++y) {
        std::string style;
        const auto switchTo = [&](const std::string& next) {
            if (styled && next != style) {
                picture += style.empty() ? "" : "]";
                picture += next.empty() ? "" : Format("[{}|", next);
                style = next;
            }
        };
        for (int x = region.origin.x; x < size.width && x < region.End(Axis::x); ++x) {
            const Cell cell = At({x, y});
            switchTo(cell.style);
            picture += cell.text;
        }
        // Closing the run before the trimming keeps styled blanks, as in "[green/blue|😀 ]". The
        // trimming cannot reach the row above, which ends in a newline.
        switchTo("");
        TrimEnd(picture, ' ');
        picture += '\n';
    }
    // Blank rows are bare newlines by now, so this drops them from the bottom, and an empty screen
    // gives an empty picture.
    TrimEnd(picture, '\n');
    return picture;
}

} // namespace jm::rig
