// The lines of a recording. Whatever is written is one line that ends in no backslash, and reads
// back as what it was.
#pragma once

#include "core/event/event.h"
#include "terminal/encoding.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace jm {

/// How the first line begins.
inline constexpr std::string_view recordingSignature = "# JM-RECORDER";

std::string FormatCommentLine(std::string_view text);

/// None for a pause too short to matter.
std::optional<std::string> FormatDelayLine(std::chrono::milliseconds pause);

constexpr bool IsRecordable(EventType type) {
    return type == EventType::Key || type == EventType::BarCode || IsButtonEvent(type);
}

/// The line of a recordable event for the window `path`; none for a special key without a name.
/// Characters that the file's encoding lacks are escaped.
std::optional<std::string> FormatEventLine(const JmEventRec& event, std::string_view path,
                                           const TerminalEncoding& fileEncoding);

/// What a line asks for: nothing, a pause, or an event.
using ReplayAction = std::variant<std::monostate, std::chrono::milliseconds, JmEventRec>;

using WindowLookUp = std::function<JmWindowRec*(std::string_view path)>;

/// Reads a line that begins with "<", where characters stand for the keys of `keyEncoding` that
/// type them. Throws if it is malformed, or what `lookUp` throws.
ReplayAction ParseEventLine(std::string_view line, const WindowLookUp& lookUp,
                            const TerminalEncoding& keyEncoding);

} // namespace jm
