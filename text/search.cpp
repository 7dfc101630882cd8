#include "text/search.h"

#include "base/utf8.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace jm {
namespace {

constexpr std::size_t noLimit = std::string_view::npos;
constexpr char32_t lastSingleUnit = 0xffff;
/// What a search reads of a line at first, in bytes.
constexpr std::size_t firstWindow = 64;
/// How many times as much it reads each time that was not enough.
constexpr std::size_t growth = 2;

/// Adds as many characters as `text` has, though perhaps not as many bytes.
void AppendLowerCase(std::string& lower, std::string_view text) {
    while (!text.empty()) {
        if (const auto byte = static_cast<unsigned char>(text.front()); byte < 0x80) {
            lower += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
            text.remove_prefix(1);
            continue;
        }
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
}

/// Calls `plain` with each run between escapes, and `escape` with each escape: a backslash and
/// the character after it.
template <typename Plain, typename Escape>
void SplitEscapes(std::string_view pattern, Plain plain, Escape escape) {
    while (!pattern.empty()) {
        const std::size_t backslash = std::min(pattern.find('\\'), pattern.size());
        plain(pattern.substr(0, backslash));
        pattern.remove_prefix(backslash);
        if (!pattern.empty()) {
            const std::size_t bytes =
                1 + (pattern.size() > 1 ? DecodeChar(pattern.substr(1)).bytes : 0);
            escape(pattern.substr(0, bytes));
            pattern.remove_prefix(bytes);
        }
    }
}

/// Lower-cased, though not its escapes: \D is not \d.
std::string LowerCasePattern(std::string_view pattern) {
    std::string lower;
    SplitEscapes(
        pattern, [&](std::string_view plain) { AppendLowerCase(lower, plain); },
        [&](std::string_view escape) { lower += escape; });
    return lower;
}

/// What a regular expression may look at besides the characters of its match.
struct Reach {
    /// A word boundary or the start of the string, which looks before where execution starts, so
    /// that it differs between an execution there and one that starts earlier.
    bool behind = false;
    /// A lookahead constraint or a back reference, which keep an execution on part of a line
    /// from telling whether the rest could change its match.
    bool ahead = false;
};

Reach ReachOf(std::string_view pattern) {
    Reach reach;
    reach.ahead = pattern.find("(?=") != std::string_view::npos ||
                  pattern.find("(?!") != std::string_view::npos;
    SplitEscapes(
        pattern, [](std::string_view) {},
        [&](std::string_view escape) {
            const std::string_view letter = escape.substr(1);
            reach.behind = reach.behind || letter.find_first_of("mMyYA<>") == 0;
            reach.ahead = reach.ahead || letter.find_first_of("0123456789Z") == 0;
        });
    return reach;
}

/// A line's characters from a given byte on, read only as far as a search has needed, in the form
/// in which they are compared.
class LineWindow {
public:
    /// `stop` is where the characters compared end.
    void Reset(const JmTextLineRec& line, std::size_t first, std::size_t stop, bool lower) {
        line_ = &line;
        first_ = first;
        end_ = first;
        stop_ = stop;
        lower_ = lower;
        raw_.clear();
        lowered_.clear();
    }

    [[nodiscard]] std::string_view Text() const { return lower_ ? lowered_ : raw_; }
    [[nodiscard]] std::size_t First() const { return first_; }
    [[nodiscard]] bool Whole() const { return end_ == stop_; }

    void Grow() { ReadTo(end_ + std::max(firstWindow, (growth - 1) * (end_ - first_))); }
    void ReadAll() { ReadTo(stop_); }

    /// Up to the end of the character that holds byte `target` of the line.
    void ReadTo(std::size_t target) {
        target = std::min(target, stop_);
        if (target <= end_) {
            return;
        }
        // A little beyond the target, so as to end with the character that holds it.
        const std::size_t old = raw_.size();
        line_->AppendTo(raw_, end_, std::min(stop_, target + longestChar - 1));
        const std::string_view added = std::string_view(raw_).substr(old);
        const std::size_t cut =
            target == stop_ ? added.size() : NextCharBoundary(added, target - end_);
        raw_.resize(old + cut);
        end_ += cut;
        if (lower_) {
            AppendLowerCase(lowered_, std::string_view(raw_).substr(old));
        }
    }

    /// Back to byte `first` of the line, where a character begins. Gives how many bytes the text
    /// has gained in front.
    std::size_t ReadBackTo(std::size_t first) {
        if (first >= first_) {
            return 0;
        }
        head_.clear();
        line_->AppendTo(head_, first, first_);
        raw_.insert(0, head_);
        first_ = first;
        if (!lower_) {
            return head_.size();
        }
        const std::size_t old = lowered_.size();
        std::string lower;
        AppendLowerCase(lower, head_);
        lowered_.insert(0, lower);
        return lowered_.size() - old;
    }

    /// The byte of the line where a byte of the text starts.
    [[nodiscard]] std::size_t LineOffset(std::size_t offset) const {
        return first_ +
               (lower_ ? OffsetOfChar(raw_, CountChars(lowered_.substr(0, offset))) : offset);
    }

    /// The byte of the text where a byte of the line, at or after the first, starts.
    [[nodiscard]] std::size_t TextOffset(std::size_t lineOffset) const {
        const std::size_t offset = lineOffset - first_;
        return lower_ ? OffsetOfChar(lowered_, CountChars(std::string_view(raw_).substr(0, offset)))
                      : offset;
    }

private:
    const JmTextLineRec* line_ = nullptr;
    std::size_t first_ = 0;
    std::size_t end_ = 0;
    std::size_t stop_ = 0;
    bool lower_ = false;
    std::string raw_;
    std::string lowered_;
    std::string head_;
};

/// Adds the UTF-16 units of a text.
void AppendUnits(std::vector<Tcl_UniChar>& units, std::string_view text,
                 std::vector<Tcl_UniChar>::iterator where) {
    Tcl_DString converted;
    Tcl_DStringInit(&converted);
    const Tcl_UniChar* first =
        Tcl_UtfToUniCharDString(text.data(), Saturate(text.size()), &converted);
    const auto length = static_cast<std::size_t>(Tcl_DStringLength(&converted)) / sizeof *first;
    units.insert(where, first, first + length);
    Tcl_DStringFree(&converted);
}

/// Where the last occurrence of `pattern` that begins at or before `last` begins, as the standard
/// search finds it, though by looking for its first byte as fast as memory can be read.
std::size_t FindLast(std::string_view text, std::string_view pattern, std::size_t last) {
    if (pattern.size() > text.size()) {
        return std::string_view::npos;
    }
    last = std::min(last, text.size() - pattern.size());
    if (pattern.empty()) {
        return last;
    }
    for (std::size_t end = last + 1; end > 0;) {
        const void* found = memrchr(text.data(), pattern.front(), end);
        if (!found) {
            break;
        }
        const auto start = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        if (text.substr(start, pattern.size()) == pattern) {
            return start;
        }
        end = start;
    }
    return std::string_view::npos;
}

/// Whether a stretch of a text that begins with a character begins and ends on the edges of
/// characters.
bool WholeChars(std::string_view text, std::size_t first, std::size_t last) {
    return NextCharBoundary(text, first) == first && NextCharBoundary(text, last) == last;
}

/// The UTF-16 units in which regular expressions count.
class Units {
public:
    explicit Units(const Obj& subject) { units_ = Tcl_GetUnicodeFromObj(subject.Get(), &length_); }

    [[nodiscard]] long Length() const { return length_; }

    /// Whether a place lies between the two halves of a character.
    [[nodiscard]] bool Splits(long unit) const {
        return unit > 0 && unit < length_ && IsHigh(units_[unit - 1]) && IsLow(units_[unit]);
    }

    [[nodiscard]] long NextChar(long unit) const { return unit + (Splits(unit + 1) ? 2 : 1); }

    /// The units in [first, last) alone.
    [[nodiscard]] Obj Part(long first, long last) const {
        return Obj(Tcl_NewUnicodeObj(units_ + first, static_cast<int>(last - first)));
    }

private:
    static bool IsHigh(Tcl_UniChar unit) { return unit >= 0xd800 && unit < 0xdc00; }
    static bool IsLow(Tcl_UniChar unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

    const Tcl_UniChar* units_ = nullptr;
    int length_ = 0;
};

/// A place in a string, both in bytes and in units.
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

    void AdvanceToByte(std::size_t target) {
        while (byte < target && !AtEnd()) {
            Step();
        }
    }
};

/// A match in the text of a window, in bytes.
struct Found {
    std::size_t first;
    std::size_t last;
};

/// A match of a regular expression, in units from the start of its subject.
struct Execution {
    long first;
    long last;
};

/// An execution on a window.
struct Run {
    std::optional<Execution> match;
    /// The rest of the line could neither change the match nor, without one, make one begin
    /// before the place asked about.
    bool final;
};

/// What the part of a line that a backward search has read tells.
struct Verdict {
    std::optional<Found> found;
    bool final;    ///< more of the line could not change it
    bool searched; ///< nothing begins in what was read, up to the limit
};

/// What a backward regexp search knows of a line, in the units of what it has read.
struct Behind {
    std::vector<Tcl_UniChar> units;
    long limit = 0; ///< matches must begin before this
    long above = 0; ///< and none begins from here to the limit, or to the end
};

class LineMatcher {
public:
    LineMatcher(Interp interp, const SearchRequest& request)
        : interp_(interp), request_(request), pattern_(ComparedPattern(request)) {
        if (request.regexp) {
            const int flags =
                TCL_REG_ADVANCED | TCL_REG_CANMATCH | (request.noCase ? TCL_REG_NOCASE : 0);
            regexp_ = Tcl_GetRegExpFromObj(interp.Get(), pattern_.Get(), flags);
            interp.Check(regexp_ ? TCL_OK : TCL_ERROR);
            reach_ = ReachOf(request.pattern);
        }
    }

    std::optional<SearchMatch> InWhole(const JmTextIndexRec& line) {
        return Find(line, 0, noLimit);
    }

    /// The match in a line that begins before its byte `limit`.
    std::optional<SearchMatch> Before(const JmTextIndexRec& line, std::size_t limit) {
        return Find(line, 0, limit);
    }

    /// The match in a line that begins at or after its byte `first`.
    std::optional<SearchMatch> From(const JmTextIndexRec& line, std::size_t first) {
        // With no character left, not even an empty match counts: a search from there moves on.
        return first < Stop(line) ? Find(line, first, noLimit) : std::nullopt;
    }

private:
    /// Lower-cased for both kinds of pattern, as the text is, so that they find the same: the
    /// case-blind matching of a regular expression does not take the Kelvin sign for a "k", and
    /// the case-sensitive part of a pattern would find no capital.
    static Obj ComparedPattern(const SearchRequest& request) {
        if (!request.noCase) {
            return Obj(request.pattern);
        }
        if (request.regexp) {
            return Obj(LowerCasePattern(request.pattern));
        }
        std::string lower;
        AppendLowerCase(lower, request.pattern);
        return Obj(lower);
    }

    /// Where the characters compared end: a regular expression sees no newline.
    [[nodiscard]] std::size_t Stop(const JmTextIndexRec& line) const {
        return line.line->size - (request_.regexp ? 1 : 0);
    }

    std::optional<SearchMatch> Find(const JmTextIndexRec& line, std::size_t first,
                                    std::size_t limit) {
        const std::size_t stop = Stop(line);
        std::optional<Found> found;
        if (request_.backwards) {
            found = FindBackwards(line, first, limit);
        } else {
            window_.Reset(*line.line, first, stop, request_.noCase);
            window_.Grow();
            found = regexp_ ? FindRegexp() : FindExact();
        }
        if (!found) {
            return std::nullopt;
        }
        const std::size_t offset = window_.LineOffset(found->first);
        if (!request_.backwards && offset >= limit) {
            return std::nullopt;
        }
        // Counted in characters, which lower-casing keeps though it may change their bytes.
        const std::string_view text = window_.Text();
        return SearchMatch{JmTextIndexAtByte(*line.tree, line.LineNumber(), offset),
                           CountChars(text.substr(found->first, found->last - found->first))};
    }

    /// The first occurrence, reading on until one is found.
    std::optional<Found> FindExact() {
        const std::string_view pattern = pattern_.Text();
        std::size_t from = 0;
        for (;;) {
            const std::string_view text = window_.Text();
            const std::size_t start = text.find(pattern, from);
            if (start == std::string_view::npos) {
                if (window_.Whole()) {
                    return std::nullopt;
                }
                window_.Grow();
            } else if (WholeChars(text, start, start + pattern.size())) {
                return Found{start, start + pattern.size()};
            } else {
                from = start + 1;
            }
        }
    }

    /// The last match that begins in [first, limit), or at the end too without a limit, read
    /// from the limit back, and a little beyond it, further each time until it is certain; what
    /// each reading has shown to hold nothing is not searched again.
    std::optional<Found> FindBackwards(const JmTextIndexRec& line, std::size_t first,
                                       std::size_t limit) {
        const std::size_t stop = Stop(line);
        const std::size_t end = std::min(limit, stop);
        // Executions from different places differ there, or could tell nothing from part of it.
        const bool whole = regexp_ && (reach_.behind || reach_.ahead);
        const auto startFor = [&](std::size_t span) {
            return whole || end - first <= span
                       ? first
                       : JmTextIndexAtByte(*line.tree, line.LineNumber(), end - span).byteOffset;
        };
        std::size_t span = firstWindow;
        window_.Reset(*line.line, startFor(span), stop, request_.noCase);
        window_.ReadTo(whole ? stop : end + span);
        // In the text: from here to the limit nothing begins.
        std::size_t searched = window_.TextOffset(end);
        Behind behind;
        if (regexp_) {
            const std::string_view text = window_.Text();
            AppendUnits(behind.units, text, behind.units.end());
            UnitCursor cursor{text};
            cursor.AdvanceToByte(searched);
            behind.limit = cursor.unit;
            behind.above = limit > stop ? static_cast<long>(behind.units.size()) + 1 : behind.limit;
        }
        for (;;) {
            const bool reachesFirst = window_.First() == first;
            const Verdict verdict = regexp_
                                        ? FindRegexpBackwards(behind, limit > stop, reachesFirst)
                                        : FindExactBackwards(searched, reachesFirst);
            if (verdict.final || (reachesFirst && window_.Whole())) {
                return verdict.found;
            }
            span *= growth;
            const std::size_t gained = window_.ReadBackTo(startFor(span));
            if (regexp_) {
                const std::size_t units = behind.units.size();
                AppendUnits(behind.units, window_.Text().substr(0, gained), behind.units.begin());
                const auto more = static_cast<long>(behind.units.size() - units);
                behind.limit += more;
                behind.above += more;
            } else if (verdict.searched) {
                searched = 0;
            }
            searched += gained;
            const std::size_t read = window_.Text().size();
            window_.ReadTo(whole ? stop : end + span);
            if (regexp_) {
                AppendUnits(behind.units, window_.Text().substr(read), behind.units.end());
            }
        }
    }

    /// The last occurrence that begins before `searched`.
    [[nodiscard]] Verdict FindExactBackwards(std::size_t searched, bool reachesFirst) const {
        const std::string_view text = window_.Text();
        const std::string_view pattern = pattern_.Text();
        // Whether every occurrence that begins there has been read.
        if (!window_.Whole() && text.size() - searched < pattern.size()) {
            return {std::nullopt, false, false};
        }
        if (searched == 0) {
            return {std::nullopt, reachesFirst, true};
        }
        // From the last character before it: the byte before it may lie inside that character,
        // and the empty pattern matches anywhere.
        for (std::size_t last = PreviousChar(text, searched);;) {
            const std::size_t start = FindLast(text, pattern, last);
            if (start == std::string_view::npos) {
                return {std::nullopt, reachesFirst, true};
            }
            if (WholeChars(text, start, start + pattern.size())) {
                return {Found{start, start + pattern.size()}, true, true};
            }
            if (start == 0) {
                return {std::nullopt, reachesFirst, true};
            }
            last = start - 1;
        }
    }

    /// The first match, reading on until no more of the line could change it.
    std::optional<Found> FindRegexp() {
        if (reach_.ahead) {
            window_.ReadAll();
        }
        long from = 0;
        for (;;) {
            const Obj subject(window_.Text());
            const Run run = Execute(Whole(subject), from, std::numeric_limits<long>::max());
            if (!run.final) {
                window_.Grow();
                continue;
            }
            if (!run.match) {
                return std::nullopt;
            }
            const Units units(subject);
            if (!units.Splits(run.match->first) && !units.Splits(run.match->last)) {
                return Bytes(window_.Text(), *run.match);
            }
            from = units.NextChar(run.match->first);
        }
    }

    /// The last match in the window that begins before the limit, or at its end too with
    /// `orAtEnd`: each match is followed by one that begins a character later, until the limit.
    Verdict FindRegexpBackwards(Behind& behind, bool orAtEnd, bool reachesFirst) {
        const std::string_view text = window_.Text();
        const Obj subject(Tcl_NewUnicodeObj(behind.units.data(), Saturate(behind.units.size())));
        const Units units(subject);
        long bound = orAtEnd ? units.Length() + 1 : behind.limit; // below this

        // A place at or after `start` and below `upTo` where a match begins, not within a
        // character: the first, or where the pattern looks no further than its match, any that
        // the units up to `upTo` alone show, since a match there is a match in the whole line.
        const auto firstStart = [&](long start, long upTo) -> Run {
            while (start < upTo && start <= units.Length()) {
                Run run{std::nullopt, false};
                if (!reach_.ahead && !reach_.behind) {
                    const long end = std::min(upTo, units.Length());
                    const Subject part{units.Part(start, end), start > 0 || window_.First() > 0,
                                       end == units.Length() && window_.Whole()};
                    run = Execute(part, 0, upTo - start);
                    if (run.match) {
                        run = {Execution{start + run.match->first, start + run.match->last}, true};
                    }
                }
                if (!run.final) {
                    run = Execute(Whole(subject), start, upTo);
                }
                if (!run.final || !run.match || run.match->first >= upTo) {
                    return {std::nullopt, run.final};
                }
                if (!units.Splits(run.match->first)) {
                    return run;
                }
                start = units.NextChar(run.match->first);
            }
            return {std::nullopt, true};
        };

        for (;;) {
            Run best{std::nullopt, true};
            if (reach_.behind) {
                // Each execution sees a different start of the string, so each must run.
                for (Run run = firstStart(0, bound); run.match;
                     run = firstStart(units.NextChar(run.match->first), bound)) {
                    best = run;
                }
            } else {
                best = LastStart(behind.above, firstStart);
            }
            if (!best.match) {
                return {std::nullopt, best.final && reachesFirst, false};
            }
            // The whole of the match that begins there, which must end with a character too.
            const Run whole = Execute(Whole(subject), best.match->first, bound);
            if (!whole.final) {
                return {std::nullopt, false, false};
            }
            if (whole.match && !units.Splits(whole.match->last)) {
                return {Bytes(text, *whole.match), true, false};
            }
            bound = best.match->first;
            behind.above = std::min(behind.above, bound);
        }
    }

    /// The match that begins last below `above`, given the first place where one begins at or
    /// after any place: so found from there back by steps that double, and then by halving the
    /// stretch that holds it. Lowers `above` as far as it learns that no match begins there.
    template <typename FirstStart>
    static Run LastStart(long& above, FirstStart firstStart) {
        Run best{std::nullopt, true};
        for (long step = 1; !best.match; step *= 2) {
            if (above == 0) {
                return best;
            }
            const long start = std::max(0L, above - step);
            best = firstStart(start, above);
            if (!best.final) {
                return best;
            }
            if (!best.match) {
                above = start;
            }
        }
        for (long top = above; top - best.match->first > 1;) {
            const long middle = best.match->first + (top - best.match->first) / 2;
            const Run run = firstStart(middle, top);
            if (!run.final) {
                return run;
            }
            if (run.match) {
                best = run;
            } else {
                top = middle;
            }
        }
        return best;
    }

    /// What an execution runs on.
    struct Subject {
        Obj text;
        bool afterLineStart;
        bool endsLine;
    };

    [[nodiscard]] Subject Whole(const Obj& text) const {
        return {text, window_.First() > 0, window_.Whole()};
    }

    /// The first match at or after a unit, and whether the rest of the line could change it or,
    /// without one, make one begin before `before`.
    [[nodiscard]] Run Execute(const Subject& subject, long offset, long before) const {
        const int flags = (offset > 0 || subject.afterLineStart ? TCL_REG_NOTBOL : 0) |
                          (subject.endsLine ? 0 : TCL_REG_NOTEOL);
        const int matched = Tcl_RegExpExecObj(interp_.Get(), regexp_, subject.text.Get(),
                                              Saturate(offset), 1, flags);
        interp_.Check(matched < 0 ? TCL_ERROR : TCL_OK);
        Tcl_RegExpInfo info;
        Tcl_RegExpGetInfo(regexp_, &info);
        // Where more text might yet make a match begin: the end, if nowhere.
        const long extend = offset + info.extendStart;
        if (matched == 0) {
            return {std::nullopt, subject.endsLine || extend >= before};
        }
        // A match that ends with the subject might go on.
        const long length = Tcl_GetCharLength(subject.text.Get());
        const long last = offset + info.matches->end;
        return {Execution{offset + info.matches->start, last},
                subject.endsLine || (extend >= length && last < length)};
    }

    static Found Bytes(std::string_view text, const Execution& match) {
        UnitCursor cursor{text};
        cursor.AdvanceTo(match.first);
        const std::size_t first = cursor.byte;
        cursor.AdvanceTo(match.last);
        return {first, cursor.byte};
    }

    Interp interp_;
    const SearchRequest& request_;
    Obj pattern_;
    Tcl_RegExp regexp_ = nullptr; // belongs to pattern_
    Reach reach_;
    LineWindow window_; // of the line in hand
};

/// Searches up to the line of the stop index, or round to where the search began.
std::optional<SearchMatch> SearchLines(LineMatcher& matcher, const SearchRequest& request) {
    JmBTree& tree = *request.start.tree;
    const bool backwards = request.backwards;
    JmTextIndexRec start = request.start;
    std::size_t offset = start.byteOffset;
    if (start.AtEnd()) {
        start = backwards ? BeforeEnd(start) : TextStart(tree);
        offset = backwards ? start.line->size : 0;
    }
    if (auto match = backwards ? matcher.Before(start, offset) : matcher.From(start, offset)) {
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
    return backwards ? matcher.From(start, offset) : matcher.Before(start, offset);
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
