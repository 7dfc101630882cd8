#include "text/btree_edit.h"

#include "text/tag_search.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace jm {
namespace {

/// Keeps the known place of a tree before the changes of an edit while it lasts, and then takes it
/// to where the changes start, from where the next edit is likely to be near.
class KnownPlaceHold : Immovable {
public:
    explicit KnownPlaceHold(const JmTextIndexRec& from) : from_(from) {
        KeepKnownBefore(from);
        from.tree->known.held = true;
    }
    ~KnownPlaceHold() {
        from_.tree->known.held = false;
        JmTextSegAtIndex(from_);
    }

private:
    JmTextIndexRec from_;
};

void SelfCheck(const JmBTree& tree) {
    if (JmBTreeSelfCheck) {
        JmBTreeCheck(tree);
    }
}

/// Where something new at `index` goes: after all with left gravity, before all with right gravity.
Segments::iterator SplitSeg(const JmTextIndexRec& index) {
    Segments& segments = index.line->segments;
    const auto [segment, offset] = JmTextSegAtIndex(index);
    auto place = segments.begin() + static_cast<std::ptrdiff_t>(segment);
    if (offset > 0) {
        return segments.insert(place + 1, {place->AsChars()->SplitAt(offset)});
    }
    while (place != segments.begin() && place[-1].HasGravity(Gravity::right)) {
        --place;
    }
    return place;
}

void EraseToggle(JmSegment& segment, JmTextLineRec& line) {
    CountToggle(line, segment.AsToggle()->tag, -1);
    segment = {};
}

/// Fuses the range that ends at `off` with one that starts at the same position.
void ToggleSegCleanupProc(Segments::iterator off, JmTextLineRec& line) {
    for (auto next = off + 1; next->Size() == 0; ++next) {
        const Toggle* toggle = next->AsToggle();
        if (toggle && toggle->on && toggle->tag == off->AsToggle()->tag) {
            EraseToggle(*next, line);
            EraseToggle(*off, line);
            return;
        }
    }
}

/// Restores the invariants of a line whose segments have changed, but none before `from` and none
/// that start after the byte `through`.
void TidyLine(const JmTextIndexRec& from, std::size_t through = std::string::npos) {
    JmTextLineRec& line = *from.line;
    Segments& segments = line.segments;
    auto kept = segments.begin();
    std::size_t start = 0; // of the segment at `place`
    if (from.byteOffset > 0) {
        const auto [segment, offset] = JmTextSegAtIndex(from.InLineAt(from.byteOffset - 1));
        std::advance(kept, segment);
        start = from.byteOffset - 1 - offset;
    }
    for (auto place = kept; place != segments.end(); ++place) {
        if (start > through) {
            segments.erase(kept, place);
            return;
        }
        start += place->Size();
        if (Mark* mark = place->AsMark()) {
            mark->line = &line;
        } else if (const Toggle* toggle = place->AsToggle(); toggle && !toggle->on) {
            ToggleSegCleanupProc(place, line);
        }
        if (place->IsChars() && kept != segments.begin() && kept[-1].IsChars()) {
            kept[-1].AsChars()->Append(std::move(*place->AsChars()));
        } else if (!place->IsChars() || place->Size() > 0) {
            if (kept != place) {
                *kept = std::move(*place);
            }
            ++kept;
        }
    }
    segments.erase(kept, segments.end());
}

/// Adds segments to the size of a line and the summaries above it (`delta` is 1), or takes them
/// off.
void CountSegments(const Segments& segments, JmTextLineRec& line, int delta) {
    for (const JmSegment& segment : segments) {
        line.size = delta > 0 ? line.size + segment.Size() : line.size - segment.Size();
        if (const Toggle* toggle = segment.AsToggle()) {
            CountToggle(line, toggle->tag, delta);
        }
    }
}

/// Takes the segments from `place` on out of the tree.
Segments CutSegments(JmTextLineRec& line, Segments::iterator place) {
    Segments cut(std::make_move_iterator(place), std::make_move_iterator(line.segments.end()));
    line.segments.erase(place, line.segments.end());
    CountSegments(cut, line, -1);
    return cut;
}

void AppendSegments(JmTextLineRec& line, Segments segments) {
    CountSegments(segments, line, 1);
    std::ranges::move(segments, std::back_inserter(line.segments));
}

void AppendChars(JmTextLineRec& line, std::string_view chars) {
    line.segments.push_back({chars});
    line.size += chars.size();
}

void LinkToggle(const JmTextIndexRec& index, Toggle toggle) {
    index.line->segments.insert(SplitSeg(index), {toggle});
    CountToggle(*index.line, toggle.tag, 1);
}

/// What remains of deleted text: its marks, and a toggle for each tag that it turns on or off.
class Survivors {
public:
    void Rescue(const Segments& deleted) {
        for (const JmSegment& segment : deleted) {
            if (const Toggle* toggle = segment.AsToggle()) {
                if (toggles_.erase(toggle->tag) == 0) {
                    toggles_.emplace(toggle->tag, *toggle);
                }
            } else if (segment.AsMark()) {
                marks_.push_back(segment);
            }
        }
    }

    [[nodiscard]] Segments InGravityOrder() const {
        Segments all = marks_;
        for (const auto& [tag, toggle] : toggles_) {
            all.emplace_back().body = toggle;
        }
        std::partition(all.begin(), all.end(),
                       [](const JmSegment& segment) { return segment.HasGravity(Gravity::left); });
        return all;
    }

private:
    Segments marks_;
    std::map<const JmTextTagRec*, Toggle> toggles_;
};

/// Deletes what lies between two places in one line where it is, so that what follows stays put.
void DeleteInLine(const JmTextIndexRec& first, const JmTextIndexRec& last) {
    JmTextLineRec& line = *first.line;
    Segments& segments = line.segments;
    const std::size_t tail = SplitSeg(last).Index();
    // Counted from the end, since splitting at `first` may add a segment in front of it.
    const std::size_t kept = segments.size() - tail;
    const auto from = SplitSeg(first);
    const auto to = segments.begin() + static_cast<std::ptrdiff_t>(segments.size() - kept);
    const Segments deleted(std::make_move_iterator(from), std::make_move_iterator(to));
    segments.erase(from, to);
    CountSegments(deleted, line, -1);
    Survivors survivors;
    survivors.Rescue(deleted);
    const Segments rest = survivors.InGravityOrder();
    for (std::size_t i = 0; i < rest.size(); ++i) {
        segments.insert(from + static_cast<std::ptrdiff_t>(i), rest[i]);
    }
    CountSegments(rest, line, 1);
    TidyLine(first, first.byteOffset);
}

/// Moves what follows `last` to `first`, and frees the lines that were between them.
void DeleteAcrossLines(const JmTextIndexRec& first, const JmTextIndexRec& last) {
    const int linesJoined = last.LineNumber() - first.LineNumber();
    Segments tail = CutSegments(*last.line, SplitSeg(last));
    Survivors survivors;
    survivors.Rescue(CutSegments(*first.line, SplitSeg(first)));
    for (int i = 0; i < linesJoined; ++i) {
        JmTextLineRec& line = *JmBTreeLineAfter(*first.line);
        survivors.Rescue(CutSegments(line, line.segments.begin()));
        UnlinkLine(*first.tree, line);
    }
    AppendSegments(*first.line, survivors.InGravityOrder());
    AppendSegments(*first.line, std::move(tail));
    TidyLine(first);
}

} // namespace

void JmBTreeInsertText(const JmTextIndexRec& index, std::string_view text) {
    const KnownPlaceHold hold(index);
    if (text.find('\n') == std::string_view::npos) { // then what follows stays where it is
        const auto [segment, offset] = JmTextSegAtIndex(index);
        index.line->size += text.size();
        if (offset > 0) { // within a run of characters, which takes it as it is
            index.line->segments[segment].AsChars()->Insert(offset, text);
        } else {
            index.line->segments.insert(SplitSeg(index), {text});
            TidyLine(index, index.byteOffset + text.size());
        }
        SelfCheck(*index.tree);
        return;
    }
    Segments tail = CutSegments(*index.line, SplitSeg(index));
    std::vector<std::unique_ptr<JmTextLineRec>> newLines;
    JmTextIndexRec place = index;
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        AppendChars(*place.line, text.substr(0, end + 1));
        text.remove_prefix(end + 1);
        TidyLine(place);
        place.line->segments.shrink_to_fit();
        place = {index.tree, newLines.emplace_back(std::make_unique<JmTextLineRec>()).get()};
        place.line->parent = index.line->parent;
    }
    AppendChars(*place.line, text);
    AppendSegments(*place.line, std::move(tail));
    TidyLine(place);
    LinkLines(*index.tree, *index.line, std::move(newLines));
    SelfCheck(*index.tree);
}

void JmBTreeDeleteRange(const TextRange& range) {
    if (range.Empty()) {
        return;
    }
    const auto& [first, last] = range;
    const KnownPlaceHold hold(first);
    const SegmentPlace from = JmTextSegAtIndex(first);
    if (first.line == last.line && JmTextSegAtIndex(last).segment == from.segment) {
        // Within one run of characters, which keeps what is left of it.
        const std::size_t count = last.byteOffset - first.byteOffset;
        first.line->segments[from.segment].AsChars()->Erase(from.offset, count);
        first.line->size -= count;
    } else if (first.line == last.line) {
        DeleteInLine(first, last);
    } else {
        DeleteAcrossLines(first, last);
    }
    SelfCheck(*first.tree);
}

void JmBTreeInsertSegment(Mark& mark, const JmTextIndexRec& index) {
    const KnownPlaceHold hold(index);
    index.line->segments.insert(SplitSeg(index), {&mark});
    mark.line = index.line;
    SelfCheck(*index.tree);
}

void JmBTreeRemoveSegment(JmBTree& tree, Mark& mark) {
    const JmTextIndexRec index = JmTextMarkIndex(tree, mark);
    const KnownPlaceHold hold(index);
    // Among the segments of no size in front of the character there.
    auto segment =
        index.line->segments.begin() + static_cast<std::ptrdiff_t>(JmTextSegAtIndex(index).segment);
    while ((--segment)->AsMark() != &mark) {
    }
    *segment = {};
    mark.line = nullptr;
    TidyLine(index, index.byteOffset);
}

void JmBTreeApplyTag(const TextRange& range, const JmTextTagRec& tag, bool add) {
    if (range.Empty()) {
        return;
    }
    bool tagged = JmBTreeIsTagged(range.first, tag);
    const KnownPlaceHold hold(range.first);
    if (tagged != add) {
        LinkToggle(range.first, {&tag, add});
    }
    // A line is tidied only once the search has left it, since tidying moves its segments.
    // It changes from `untidy` up to the last toggle taken from it.
    JmTextIndexRec untidy = range.first;
    std::size_t through = untidy.byteOffset;
    for (JmTagSearch search = JmBTreeBeginTagSearch(range, tag); JmBTreeNextTag(search);) {
        JmTextLineRec& line = *search.index.line;
        KeepKnownBefore(search.index);
        tagged = !tagged;
        EraseToggle(line.segments[search.nextSegment - 1], line);
        if (&line != untidy.line) {
            TidyLine(std::exchange(untidy, search.index), through);
        }
        through = search.index.byteOffset;
    }
    TidyLine(untidy, through);
    if (tagged != add) {
        KeepKnownBefore(range.last);
        LinkToggle(range.last, {&tag, !add});
        TidyLine(range.last, range.last.byteOffset);
    }
    SelfCheck(*range.first.tree);
}

void JmBTreeRemoveTag(JmBTree& tree, const JmTextTagRec& tag) {
    ForgetTag(tree, tag, [&tree, &tag](JmTextLineRec& line) {
        std::size_t segment = 0;
        std::size_t start = 0; // of that segment
        const auto findToggle = [&] {
            for (;; start += line.segments[segment++].Size()) {
                const Toggle* toggle = line.segments[segment].AsToggle();
                if (toggle && toggle->tag == &tag) {
                    return;
                }
            }
        };
        // The line changes from its first toggle of the tag up to its last.
        findToggle();
        const JmTextIndexRec first{&tree, &line, start};
        const KnownPlaceHold hold(first);
        for (int left = line.toggles.CountOf(&tag); left > 0; --left) {
            findToggle();
            line.segments[segment] = {};
        }
        TidyLine(first, start);
    });
    SelfCheck(tree);
}

} // namespace jm
