#include "text/search.h"

#include "base/utf8.h"

#include <algorithm>
#include <utility>

namespace jm {
namespace {

constexpr std::size_t noLimit = std::string_view::npos;
constexpr char32_t lastSingleUnit = 0xffff;

/// Has as many characters as `text`, though perhaps not as many bytes.
std::string LowerCase(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    while (!text.empty()) {
        const auto [code, bytes] = DecodeChar(text);
        const char32_t small =
            code > lastSingleUnit ? code : Tcl_UniCharToLower(static_cast<int>(code));
        if (small == code) {
            lower += text.substr(0, bytes);
        } else {
            lower += EncodeChar(small);
        }
        text.remove_prefix(bytes);
    }
    return lower;
}

/// A place in a string, both in bytes and in the UTF-16 units that regular expressions count.
struct UnitCursor {
    std::string_view text;
    std::size_t byte = 0;
    long unit = 0;

    [[nodiscard]] bool AtEnd() const { return byte == text.size(); }

    void Step() {
        const auto [code, bytes] = DecodeChar(text.substr(byte));
        byte += bytes;
        unit += code > lastSingleUnit ? 2 : 1;
    }

    void AdvanceTo(long target) {
        while (unit < target && !AtEnd()) {
            Step();
        }
    }
};

class LineMatcher {
public:
    LineMatcher(Interp interp, const SearchRequest& request)
        : interp_(interp), request_(request),
          pattern_(LowersPattern() ? Obj(LowerCase(request.pattern)) : Obj(request.pattern)) {
        if (request.regexp) {
            const int flags = TCL_REG_ADVANCED | (request.noCase ? TCL_REG_NOCASE : 0);
            regexp_ = Tcl_GetRegExpFromObj(interp.Get(), pattern_.Get(), flags);
            interp.Check(regexp_ ? TCL_OK : TCL_ERROR);
        }
    }

    std::optional<SearchMatch> InWhole(const JmTextIndexRec& line) {
        Load(line);
        return Find(line, 0, noLimit);
    }

    /// The match in a line that begins before its character number `limit`.
    std::optional<SearchMatch> Before(const JmTextIndexRec& line, std::size_t limit) {
        Load(line);
        return Find(line, 0, limit > CountChars(text_) ? noLimit : OffsetOfChar(text_, limit));
    }

    /// The match in a line that begins at or after its character number `first`.
    std::optional<SearchMatch> From(const JmTextIndexRec& line, std::size_t first) {
        Load(line);
        const std::size_t from = OffsetOfChar(text_, first);
        // With no character left, not even an empty match counts: a search from there moves on.
        return from < text_.size() ? Find(line, from, noLimit) : std::nullopt;
    }

private:
    /// A regular expression ignores case by itself; lower-casing it would turn \D into \d.
    [[nodiscard]] bool LowersPattern() const { return request_.noCase && !request_.regexp; }

    /// Lower-cased for both kinds of pattern, so that they find the same: the case-blind matching
    /// of a regular expression does not take the Kelvin sign for a "k".
    void Load(const JmTextIndexRec& line) {
        text_.clear();
        line.line->AppendTo(text_);
        if (request_.regexp) {
            text_.pop_back();
        }
        if (request_.noCase) {
            text_ = LowerCase(text_);
        }
    }

    std::optional<SearchMatch> Find(const JmTextIndexRec& line, std::size_t from,
                                    std::size_t limit) {
        const auto found = regexp_ ? FindRegexp(from, limit) : FindExact(from, limit);
        if (!found) {
            return std::nullopt;
        }
        // Counted in characters, which lower-casing keeps though it may change their bytes.
        const auto column = static_cast<Wide>(CountChars({text_.data(), found->data()}));
        return SearchMatch{JmTextIndexAtChar(*line.tree, line.LineNumber(), column),
                           CountChars(*found)};
    }

    [[nodiscard]] std::optional<std::string_view> FindExact(std::size_t from,
                                                            std::size_t limit) const {
        const std::string_view text = text_;
        const std::string_view pattern = pattern_.Text();
        std::size_t start = std::string_view::npos;
        if (!request_.backwards) {
            start = text.find(pattern, from);
        } else if (const std::size_t end = std::min(limit, text.size()); end > 0) {
            // From the last character before the limit: the byte before it may lie inside that
            // character, and the empty pattern matches anywhere.
            start = text.rfind(pattern, PreviousChar(text, end));
        }
        if (start < from || start >= limit) {
            return std::nullopt;
        }
        return text.substr(start, pattern.size());
    }

    [[nodiscard]] std::optional<std::string_view> FindRegexp(std::size_t from,
                                                             std::size_t limit) const {
        const Obj subject(text_);
        UnitCursor start{text_};
        while (start.byte < from) {
            start.Step();
        }
        std::optional<std::pair<UnitCursor, long>> best; // where it starts and ends
        while (const auto match = Execute(subject, start.unit)) {
            start.AdvanceTo(match->start);
            if (start.byte >= limit) {
                break;
            }
            best = {start, match->end};
            if (!request_.backwards || start.AtEnd()) {
                break;
            }
            start.Step();
        }
        if (!best) {
            return std::nullopt;
        }
        UnitCursor end = best->first;
        end.AdvanceTo(best->second);
        return end.text.substr(best->first.byte, end.byte - best->first.byte);
    }

    /// The first match at or after `offset`, in units from the start of the subject.
    [[nodiscard]] std::optional<Tcl_RegExpIndices> Execute(const Obj& subject, long offset) const {
        const int matched = Tcl_RegExpExecObj(interp_.Get(), regexp_, subject.Get(),
                                              Saturate(offset), 1, offset > 0 ? TCL_REG_NOTBOL : 0);
        interp_.Check(matched < 0 ? TCL_ERROR : TCL_OK);
        if (matched == 0) {
            return std::nullopt;
        }
        Tcl_RegExpInfo info;
        Tcl_RegExpGetInfo(regexp_, &info);
        return Tcl_RegExpIndices{offset + info.matches->start, offset + info.matches->end};
    }

    Interp interp_;
    const SearchRequest& request_;
    Obj pattern_;
    Tcl_RegExp regexp_ = nullptr; // belongs to pattern_
    std::string text_;            // of the line in hand, as it is compared
};

/// Searches up to the line of the stop index, or round to where the search began.
std::optional<SearchMatch> SearchLines(LineMatcher& matcher, const SearchRequest& request) {
    JmBTree& tree = *request.start.tree;
    const bool backwards = request.backwards;
    JmTextIndexRec start = request.start;
    std::size_t column = CharsBefore(start);
    if (start.AtEnd()) {
        start = backwards ? BeforeEnd(start) : TextStart(tree);
        column = backwards ? JmBTreeLineChars(*start.line) : 0;
    }
    if (auto match = backwards ? matcher.Before(start, column) : matcher.From(start, column)) {
        return match;
    }

    const Wide numLines = JmBTreeLineCount(tree);
    const Wide startLine = start.LineNumber();
    const Wide step = backwards ? -1 : 1;
    const Wide otherLines =
        request.stop ? (std::min<Wide>(request.stop->LineNumber(), numLines - 1) - startLine) * step
                     : numLines - 1;
    for (Wide i = 1; i <= otherLines; ++i) {
        const Wide line = (startLine + i * step + numLines) % numLines;
        if (auto match = matcher.InWhole(JmTextIndexAtByte(tree, line, 0))) {
            return match;
        }
    }
    if (request.stop) {
        return std::nullopt;
    }
    return backwards ? matcher.From(start, column) : matcher.Before(start, column);
}

} // namespace

std::optional<SearchMatch> SearchText(Interp interp, const SearchRequest& request) {
    LineMatcher matcher(interp, request);
    const auto match = SearchLines(matcher, request);
    if (match && request.stop) {
        const TextRange allowed = request.backwards ? TextRange{*request.stop, request.start}
                                                    : TextRange{request.start, *request.stop};
        if (match->index < allowed.first || match->index >= allowed.last) {
            return std::nullopt;
        }
    }
    return match;
}

} // namespace jm
