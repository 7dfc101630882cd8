// Collecting the keys that a barcode scanner types between a start and an end character.
#pragma once

#include "terminal/encoding.h"

#include <chrono>
#include <string>
#include <utility>

namespace jm {

/// Knows nothing of time: whoever feeds it calls Abandon when the time-out has passed.
class JmBarcodeState {
public:
    enum class Outcome {
        ordinary, ///< the key is not part of a code
        started,
        collected,
        finished, ///< TakeText gives the code
    };

    Outcome Take(int keyCode, const TerminalEncoding& encoding);
    std::string TakeText() { return std::exchange(text_, {}); }
    void Abandon() { collecting_ = false; }

    int startChar = 0;
    int endChar = 0;
    std::chrono::milliseconds timeout{1000}; ///< from the start character to the end character

private:
    bool collecting_ = false;
    std::size_t bytesSeen_ = 0; // also those that found no room in the text
    std::string text_;
};

} // namespace jm
