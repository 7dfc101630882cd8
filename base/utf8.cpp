/*
 * Decodes, encodes and steps through the interpreter's UTF-8, where one character may span two
 * sequences. DecodeChar in the header settles ASCII itself and leaves the rest to DecodeMultibyte,
 * which joins what DecodeSequence reads into a surrogate pair where it can. Bytes that fit nothing
 * come back as one-byte characters, so each decoding step moves forward and the loops here end.
 * Counting and indexing both rest on OffsetAndCount.
 */
#include "base/utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace jm {
namespace {

constexpr char32_t firstHighSurrogate = 0xd800;
constexpr char32_t firstLowSurrogate = 0xdc00;
constexpr char32_t firstSupplementary = 0x10000;
constexpr char32_t lastCode = 0x10ffff;
constexpr std::size_t surrogateBytes = 3;

DecodedChar DecodeSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const DecodedChar stray{lead, 1};
    const std::size_t length = SequenceLength(text.front());
    // A sequence cut off by the end of the text counts as stray, so nothing is read past it.
    if (length == 1 || length > text.size()) {
        return stray;
    }
    char32_t code = lead & (0x7fU >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if (!IsContinuation(byte)) {
            return stray;
        }
        code = code << 6U | (static_cast<unsigned char>(byte) & 0x3fU);
    }
    // Indexed by length, the least code that needs so many bytes. Longer forms than needed are
    // refused, as C1 81 for 0x41, except C0 80, the interpreter's NUL.
    constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, firstSupplementary};
    const bool isNul = code == 0 && length == 2;
    return isNul || (code >= smallest.at(length) && code <= lastCode) ? DecodedChar{code, length}
                                                                      : stray;
}

/// How many of the first bytes of a text, at most `most`, are ASCII, each a character of its own.
std::size_t AsciiPrefix(std::string_view text, std::size_t most) {
    const std::size_t length = std::min(most, text.size());
    std::size_t ascii = 0;
    // Eight at a time, since long lines are mostly ASCII.
    for (std::uint64_t word = 0; ascii + sizeof word <= length; ascii += sizeof word) {
        std::memcpy(&word, text.data() + ascii, sizeof word);
        // One of the eight bytes has its top bit set; the loop below finds which.
        if ((word & 0x8080808080808080U) != 0) {
            break;
        }
    }
    while (ascii < length && static_cast<unsigned char>(text[ascii]) < 0x80) {
        ++ascii;
    }
    return ascii;
}

} // namespace

DecodedChar detail::DecodeMultibyte(std::string_view text) {
    const DecodedChar high = DecodeSequence(text);
    // DecodeSequence needs a byte to read, hence the test for the end of the text. A surrogate
    // without its partner stays a character of its own.
    if (!IsSurrogate(high.code) || high.code >= firstLowSurrogate || high.bytes == text.size()) {
        return high;
    }
    const DecodedChar low = DecodeSequence(text.substr(high.bytes));
    if (!IsSurrogate(low.code) || low.code < firstLowSurrogate) {
        return high;
    }
    // Each half carries ten bits: D83D and DE00 give 0xf600, and so U+1F600.
    const char32_t above = (high.code - firstHighSurrogate) << 10U | (low.code - firstLowSurrogate);
    return {firstSupplementary + above, high.bytes + low.bytes};
}

std::size_t NextCharBoundary(std::string_view text, std::size_t offset) {
    // An offset inside a character lies at most five bytes after its start. The earliest start
    // goes first, so that a pair is found before its low half.
    for (std::size_t start = offset - std::min(offset, longestChar - 1); start < offset; ++start) {
        if (const std::size_t end = start + DecodeChar(text.substr(start)).bytes; end > offset) {
            return end;
        }
    }
    return offset;
}

std::string EncodeChar(char32_t code) {
    const auto tail = [code](unsigned shift) {
        return static_cast<char>(0x80U | (code >> shift & 0x3fU));
    };
    // Zero is left out here so that the next branch stores it as C0 80.
    if (code > 0 && code < 0x80) {
        return {static_cast<char>(code)};
    }
    if (code < 0x800) {
        return {static_cast<char>(0xc0U | code >> 6U), tail(0)};
    }
    if (const auto pair = SurrogatesOf(code)) {
        return EncodeChar(pair->front()) + EncodeChar(pair->back());
    }
    return {static_cast<char>(0xe0U | code >> 12U), tail(6), tail(0)};
}

std::optional<std::array<char32_t, 2>> SurrogatesOf(char32_t code) {
    if (code < firstSupplementary) {
        return std::nullopt;
    }
    const char32_t above = std::min(code, lastCode) - firstSupplementary;
    return {{firstHighSurrogate + (above >> 10U), firstLowSurrogate + (above & 0x3ffU)}};
}

std::size_t SequenceLength(char lead) {
    const int ones = std::countl_one(static_cast<unsigned char>(lead));
    return ones >= 2 && ones <= 4 ? static_cast<std::size_t>(ones) : 1;
}

std::pair<std::size_t, std::size_t> OffsetAndCount(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    std::size_t count = 0;
    while (count < index && offset < text.size()) {
        // The limit keeps a run of ASCII from passing the character asked for.
        const std::size_t ascii = AsciiPrefix(text.substr(offset), index - count);
        const std::size_t bytes = ascii > 0 ? ascii : DecodeChar(text.substr(offset)).bytes;
        count += ascii > 0 ? ascii : 1;
        offset += bytes;
    }
    return {offset, count};
}

std::size_t CountChars(std::string_view text) {
    return OffsetAndCount(text, std::string_view::npos).second;
}

std::size_t OffsetOfChar(std::string_view text, std::size_t index) {
    return OffsetAndCount(text, index).first;
}

std::size_t PreviousChar(std::string_view text, std::size_t offset) {
    // The longest comes first, or the low half of a pair would pass for a whole character.
    for (std::size_t bytes = std::min(offset, 2 * surrogateBytes); bytes > 1; --bytes) {
        if (DecodeChar(text.substr(offset - bytes, bytes)).bytes == bytes) {
            return offset - bytes;
        }
    }
    return offset - 1;
}

} // namespace jm
