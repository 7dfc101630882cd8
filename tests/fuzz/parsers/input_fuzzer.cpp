// The bytes of a terminal, on their way to keys, mouse reports and barcodes.

#include "base/utf8.h"
#include "core/event/barcode.h"
#include "terminal/input_decoder.h"
#include "tests/fuzz/parsers/harness.h"

namespace jm::fuzz {
namespace {

using Inputs = std::vector<Input>;

// A small key table for the decoder. An exact match returns at once; otherwise partial tells
// whether a longer sequence begins with these bytes. "\033[" is partial because of "\033[3~" among
// others, and "q" is neither.
KeyMatch LookUpKey(std::string_view bytes) {
    constexpr std::pair<std::string_view, int> keys[] = {
        {"\033OA", 259},          {"\033[3~", 330}, {"\033[1;2D", 391},
        {"\033[<", mouseKeyCode}, {"\177", 263},    {"\233Z", 351}};
    KeyMatch match;
    for (const auto& [sequence, code] : keys) {
        if (sequence == bytes) {
            return {code};
        }
        match.partial = match.partial || sequence.starts_with(bytes);
    }
    return match;
}

/// The bytes arrive in pieces, and then nothing more for longer than the rest of a key may take.
Inputs Deliver(InputDecoder& decoder, std::string_view bytes, std::size_t bytesAtOnce) {
    Inputs inputs;
    const auto drain = [&] {
        while (const auto input = decoder.Next()) {
            inputs.push_back(*input);
        }
    };
    // Ten bytes, four at once, arrive as 4, 4 and 2, since substr stops at the end. TryInput
    // passes a step of zero when there are no bytes, and then the loop does not run at all.
    for (std::size_t at = 0; at < bytes.size(); at += bytesAtOnce) {
        decoder.Feed(bytes.substr(at, bytesAtOnce));
        drain();
    }
    // The decoder may hold back the start of a sequence in the hope of more. Ending the wait can
    // release it, so the queue is drained once more.
    decoder.StopWaiting();
    drain();
    return inputs;
}

// The decoder is taken by value, so each run starts from the same state and the results can be
// compared. Deliver takes a reference instead, because ArrivesAfterPause goes on with the decoder
// that has seen the pause.
Inputs Decode(InputDecoder decoder, std::string_view bytes, std::size_t bytesAtOnce) {
    return Deliver(decoder, bytes, bytesAtOnce);
}

/// Whether a key that is typed after a pause arrives at once, whatever came before the pause.
bool ArrivesAfterPause(InputDecoder decoder, std::string_view bytes, std::size_t bytesAtOnce) {
    Deliver(decoder, bytes, bytesAtOnce);
    decoder.Feed("z");
    // Only the last input counts: something left from before the pause may still come out ahead of
    // the "z", but the "z" itself must not be held back.
    std::optional<Input> last;
    while (const auto input = decoder.Next()) {
        last = input;
    }
    return last == Input(TypedChar{'z'});
}

// Turns inputs into the key codes that Scan feeds to the barcode reader. A typed character for
// which the encoding has no key code is left out.
std::vector<int> KeyCodesOf(const Inputs& inputs, const TerminalEncoding& encoding) {
    std::vector<int> codes;
    for (const Input& input : inputs) {
        if (const auto* report = std::get_if<MouseReport>(&input)) {
            Require(report->button >= 1 && report->button <= 3, "a report names a button");
            Require(report->cell.x >= 0 && report->cell.y >= 0, "a report names a cell");
            codes.push_back(mouseKeyCode);
        } else if (const auto* special = std::get_if<SpecialKey>(&input)) {
            codes.push_back(special->keyCode);
        } else if (const char32_t typed = std::get<TypedChar>(input).code;
                   const auto code = encoding.KeyCodeOf(typed)) {
            Require(typed != 0 && !IsSurrogate(typed), "only characters are typed");
            Require(encoding.KeyText(*code) == EncodeChar(typed), "a key types its character");
            codes.push_back(*code);
        }
    }
    return codes;
}

void Scan(JmBarcodeState reader, const std::vector<int>& codes, const TerminalEncoding& encoding) {
    using enum JmBarcodeState::Outcome;
    constexpr std::size_t longestText = 254;
    // What the reader should have collected so far; without a value, no code is being read. Scan
    // keeps this simple model beside the reader and compares the two after each key.
    std::optional<std::string> scanned;
    for (const int code : codes) {
        const auto outcome = reader.Take(code, encoding);
        // The end is tested before the start, and only inside a code. If both characters are the
        // same, the first one therefore opens a code and the second closes it.
        if (scanned && code == reader.endChar) {
            Require(outcome == finished, "the end character ends a code");
            // Whole characters are dropped until the text fits: 255 bytes that end in a character
            // of three bytes become 252, not 254.
            while (scanned->size() > longestText) {
                scanned->resize(PreviousChar(*scanned, scanned->size()));
            }
            Require(reader.TakeText() == *scanned, "a code is the whole characters that fit");
            scanned.reset();
        } else if (code == reader.startChar) {
            // A start character inside a code begins it anew, and what was collected is forgotten.
            Require(outcome == started, "the start character starts a code");
            scanned = "";
        } else if (scanned) {
            Require(outcome == collected, "no key of a code is delivered");
            *scanned += encoding.KeyText(code > unicodeKeyBase ? code : code % 256);
        } else {
            Require(outcome == ordinary, "no key outside a code is lost");
        }
    }
}

} // namespace

void TryInput(FuzzedDataProvider& input) {
    const TerminalEncoding& encoding = PickEncoding(input);
    const InputDecoder decoder(encoding, LookUpKey, input.ConsumeBool());
    const auto bytesAtOnce = input.ConsumeIntegralInRange<std::size_t>(1, 8);
    JmBarcodeState reader;
    reader.startChar = input.ConsumeIntegral<std::uint8_t>();
    reader.endChar = input.ConsumeIntegral<std::uint8_t>();
    const auto pause = input.ConsumeIntegral<std::uint16_t>();
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const Inputs inputs = Decode(decoder, bytes, bytes.size());
    Require(inputs == Decode(decoder, bytes, bytesAtOnce), "splitting the bytes changes nothing");
    // An unfinished sequence may take some of the four keys with it, but the last one has to come
    // through. The added keys also make sure that back() is asked of decoded input, even when
    // bytes is empty.
    Require(Decode(decoder, bytes + "zzzz", bytesAtOnce).back() == Input(TypedChar{'z'}),
            "nothing swallows the keys that follow it for long");
    // The remainder cuts the bytes anywhere from before the first to after the last: ten bytes
    // allow cuts from 0 to 10.
    Require(ArrivesAfterPause(decoder,
                              std::string_view(bytes).substr(0, pause % (bytes.size() + 1)),
                              bytesAtOnce),
            "nothing but a character waits past a pause");
    Scan(reader, KeyCodesOf(inputs, encoding), encoding);
}

} // namespace jm::fuzz
