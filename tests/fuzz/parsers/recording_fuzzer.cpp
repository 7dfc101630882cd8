// The event lines of recordings: reading any line, and reading back what is written.

#include "base/utf8.h"
#include "core/recorder/line_format.h"
#include "tests/fuzz/parsers/harness.h"

namespace jm::fuzz {
namespace {

struct Line {
    ReplayAction action;
    std::string path;
};

Line Read(std::string_view text, const TerminalEncoding& encoding) {
    Line line;
    // The parser asks for a window by its path. The callback notes the path and gives none, so
    // recordings can be read with no windows in existence.
    line.action = ParseEventLine(
        text,
        [&line](std::string_view path) -> JmWindowRec* {
            line.path = path;
            return nullptr;
        },
        encoding);
    return line;
}

/// One character may have several spellings.
std::u32string CharsOf(std::string_view text) {
    // Texts are compared by their characters, because writing may change the bytes that spell
    // them.
    std::u32string characters;
    for (; !text.empty(); text.remove_prefix(DecodeChar(text).bytes)) {
        characters += DecodeChar(text).code;
    }
    return characters;
}

// Writes an event, checks the form of its line, then reads it back and compares the fields. The
// encoding must be the same in both directions.
void WriteAndRead(const JmEventRec& event, std::string_view path,
                  const TerminalEncoding& encoding) {
    const auto written = FormatEventLine(event, path, encoding);
    if (!written) {
        Require(event.type == EventType::Key, "only a nameless key goes unrecorded");
        return;
    }
    // A backslash at the end would join the line to the one after it when Tcl reads the recording.
    Require(written->starts_with('<') && !written->ends_with('\\'), "an event line stands alone");
    for (const char32_t code : CharsOf(*written)) {
        Require(code != '\n' && code != '\r', "an event takes one line");
        // What the encoding lacks must have been spelled with characters that it has.
        Require(encoding.KeyCodeOf(code).has_value(), "the file can hold every character");
    }
    const Line line = Read(*written, encoding);
    const auto* read = std::get_if<JmEventRec>(&line.action);
    Require(read && read->type == event.type && read->detail == event.detail &&
                read->position == event.position && read->screen == event.screen &&
                CharsOf(read->text) == CharsOf(event.text) && CharsOf(line.path) == CharsOf(path),
            "an event reads back as it was");
}

} // namespace

void TryInput(FuzzedDataProvider& input) {
    const TerminalEncoding& encoding = PickEncoding(input);
    const std::string text = RemainingText(input);

    // Most texts are no event line, and a refusal is fine. Only a line that gives an event goes on
    // to be written; other actions are passed over.
    if (const auto line = Attempt([&] { return Read(text, encoding); })) {
        if (const auto* event = std::get_if<JmEventRec>(&line->action)) {
            WriteAndRead(*event, line->path, encoding);
        }
    }
    // This runs even if the text was refused above, so that characters no valid line would hold
    // still reach the writer, as a text and as a path.
    WriteAndRead({.type = EventType::BarCode, .text = text}, "." + text, encoding);

    const std::string comment = FormatCommentLine(text);
    Require(comment.find_first_of("\n\r") == std::string::npos && !comment.ends_with('\\'),
            "a comment takes one line");
}

} // namespace jm::fuzz
