/*
 * Sorts key codes one at a time into ordinary keys and those of a code, gathering the latter's
 * text until the end character.
 */
#include "core/event/barcode.h"

namespace jm {

JmBarcodeState::Outcome JmBarcodeState::Take(int keyCode, const TerminalEncoding& encoding) {
    // The end is tested first, for scanners that use one character for both.
    if (collecting_ && keyCode == endChar) {
        collecting_ = false;
        return Outcome::finished;
    }
    if (keyCode == startChar) {
        collecting_ = true;
        bytesSeen_ = 0;
        text_.clear();
        return Outcome::started;
    }
    if (!collecting_) {
        return Outcome::ordinary;
    }
    constexpr std::size_t longestText = 254;
    const std::string character =
        encoding.KeyText(keyCode > unicodeKeyBase ? keyCode : keyCode % 256);
    // Counting goes on after the limit: at 253 bytes a two-byte character is dropped, and so is a
    // one-byte character after it, which keeps the text an unbroken beginning.
    bytesSeen_ += character.size();
    if (bytesSeen_ <= longestText) {
        text_ += character;
    }
    return Outcome::collected;
}

} // namespace jm
