/*
 * Turns the words of option values into colours, attributes, anchors, justifications and
 * coordinates, and most of these back into words. Each keyword table serves both directions, so a
 * row added there is both parsed and printed. The AlignmentOf functions reduce an anchor or a
 * justification to a place along one axis, which AlignedOffset in the header turns into a
 * distance.
 */
#include "core/option/values.h"

#include "tcl/error.h"
#include "tcl/keyword.h"
#include "tcl/parse.h"

namespace jm {
namespace {

constexpr Keyword<Color> colors[] = {
    {"black", Color::black}, {"blue", Color::blue},       {"cyan", Color::cyan},
    {"green", Color::green}, {"magenta", Color::magenta}, {"red", Color::red},
    {"white", Color::white}, {"yellow", Color::yellow},
};

// "normal" is the empty set, which the printer has to treat apart, and "standout" stands for two
// attributes at once.
constexpr Keyword<Attributes> attributeNames[] = {
    {"blink", Attribute::blink},
    {"bold", Attribute::bold},
    {"dim", Attribute::dim},
    {"normal", {}},
    {"reverse", Attribute::reverse},
    {"standout", {Attribute::reverse, Attribute::bold}},
    {"underline", Attribute::underline},
};

constexpr Keyword<Anchor> anchors[] = {
    {"n", Anchor::n},      {"ne", Anchor::ne, 2}, {"e", Anchor::e},
    {"se", Anchor::se, 2}, {"s", Anchor::s},      {"sw", Anchor::sw, 2},
    {"w", Anchor::w},      {"nw", Anchor::nw, 2}, {"center", Anchor::center},
};

constexpr Keyword<Justify> justifications[] = {
    {"left", Justify::left},
    {"right", Justify::right},
    {"center", Justify::center},
    {"fill", Justify::fill},
};

} // namespace

Color Jm_ParseColor(std::string_view text) {
    return ParseKeyword(colors, text, R"(bad color "{}")");
}

std::string_view Jm_ColorName(Color color) {
    return KeywordName(colors, color);
}

Attributes Jm_ParseAttributes(std::string_view text) {
    Attributes attributes;
    for (const std::string& word : SplitList(text)) {
        // An empty list element adds nothing and is not looked up as a keyword.
        const auto named = word.empty() ? Attributes() : MatchKeyword(attributeNames, word);
        if (!named) {
            // The message quotes the whole list, not just the word that failed.
            throw Error(R"(bad attribute "{}")", text);
        }
        attributes.Set(*named);
    }
    return attributes;
}

Obj Jm_AttributesString(Attributes attributes) {
    Obj names;
    for (const auto& row : attributeNames) {
        // The empty set needs its own test: "normal" is listed only when no attribute is set, and
        // is left out beside "bold".
        if (row.value.Empty() ? attributes.Empty() : attributes.Has(row.value)) {
            names.Append(row.name);
        }
    }
    return names;
}

Anchor Jm_ParseAnchor(std::string_view text) {
    return ParseKeyword(
        anchors, text,
        R"(bad anchor position "{}": must be n, ne, e, se, s, sw, w, nw, or center)");
}

std::string_view Jm_AnchorName(Anchor anchor) {
    return KeywordName(anchors, anchor);
}

Alignment AlignmentOf(Anchor anchor, Axis axis) {
    using enum Anchor;
    const bool horizontal = axis == Axis::x;
    // A corner counts on both axes, a side on one. For ne, the x axis fails this test and gives
    // end below, while the y axis gives start here. For n, the x axis matches neither test and
    // gives middle.
    if (anchor == nw || anchor == (horizontal ? w : n) || anchor == (horizontal ? sw : ne)) {
        return Alignment::start;
    }
    if (anchor == se || anchor == (horizontal ? e : s) || anchor == (horizontal ? ne : sw)) {
        return Alignment::end;
    }
    return Alignment::middle;
}

Justify Jm_GetJustify(std::string_view text) {
    return ParseKeyword(justifications, text,
                        R"(bad justification "{}": must be left, right, center, or fill)");
}

std::string_view Jm_JustifyName(Justify justify) {
    return KeywordName(justifications, justify);
}

Alignment AlignmentOf(Justify justify) {
    if (justify == Justify::left) {
        return Alignment::start;
    }
    return justify == Justify::right ? Alignment::end : Alignment::middle;
}

int Jm_GetCoord(const Obj& word) {
    // Text that is no integer throws here already, with the parser's own message. Zero is
    // accepted.
    const int value = ParseInt(word);
    if (value < 0) {
        throw Error("coordinate may not be negative");
    }
    return value;
}

} // namespace jm
