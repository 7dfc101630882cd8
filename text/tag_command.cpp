// The subcommand tag.

#include "text/btree_edit.h"
#include "text/tag_search.h"
#include "text/text_widget.h"

#include <optional>

namespace jm {
namespace {

using Tag = JmTextTagRec;

/// The text of a setting of the layout, which a tag gains with the first such text that sets
/// something.
template <auto setting>
struct LayoutField {
    using Setting = std::remove_cvref_t<decltype(TagLayout{}.*setting)>;
    using Place = Field<OptionType, setting, &Setting::text>;

    static void Store(Tag& tag, std::string_view text, bool reset) {
        if (!tag.layout) {
            if (reset || text.empty()) {
                return;
            }
            tag.layout = std::make_unique<TagLayout>();
        }
        Place::Store(*tag.layout, text, reset);
    }
    static Obj Print(const Tag& tag) { return Place::Print(tag.Layout()); }
};

template <auto setting>
constexpr LayoutField<setting> layoutField;

constexpr JmOptionSpec<Tag> options[] = {
    {"-attributes", "", field<&Tag::attributes>},
    {"-background", "", field<&Tag::background>},
    {"-foreground", "", field<&Tag::foreground>},
    {"-justify", "", layoutField<&TagLayout::justify>},
    {"-lmargin1", "", layoutField<&TagLayout::lmargin1>},
    {"-lmargin2", "", layoutField<&TagLayout::lmargin2>},
    {"-rmargin", "", layoutField<&TagLayout::rmargin>},
    {"-tabs", "", layoutField<&TagLayout::tabs>},
    {"-wrap", "", layoutField<&TagLayout::wrap>},
};

Tag& LookupTag(JmTextWidget& text, std::string_view name) {
    if (Tag* tag = FindTag(text, name)) {
        return *tag;
    }
    throw Error(R"(tag "{}" isn't defined in text widget)", name);
}

/// A tag without options shows nothing, wherever it lies and whatever its priority.
void RedrawTag(JmTextWidget& text, const Tag& tag) {
    if (tag.affectsDisplay) {
        JmTextNoteTagChange(text, WholeText(text.tree), tag, true);
    }
}

template <bool add>
void TagApply(JmTextWidget& text, Args args) {
    const Tag& tag = JmTextMakeTag(text, args[0]);
    for (Args pair = args.Drop(1); !pair.Empty(); pair = pair.Drop(2)) {
        const TextRange range = text.Range(pair);
        if (range.Empty()) {
            return;
        }
        if (tag.affectsDisplay) {
            JmTextNoteTagChange(text, range, tag, !add);
        } else {
            text.ScheduleReport();
        }
        JmBTreeApplyTag(range, tag, add);
    }
}

Obj TagBind(JmTextWidget& text, Args args) {
    const std::string& name = JmTextMakeTag(text, args[0]).name;
    if (args.Count() == 1) {
        return text.tagBindings.Jm_GetAllBindings(name);
    }
    if (args.Count() == 3) {
        text.tagBindings.Bind(name, args[1], args[2]);
        return {};
    }
    if (const JmBinding* binding = text.tagBindings.Jm_GetBinding(name, args[1])) {
        return binding->script;
    }
    ParseEventSequence(args[1]); // a malformed sequence has a message of its own
    throw Error(R"(no binding exists for "{}")", args[1]);
}

Obj TagCget(JmTextWidget& text, Args args) {
    return BoundOptions(options, LookupTag(text, args[0]), text.window)
        .Jm_ReportOptionValue(args[1]);
}

/// A text that cannot be read stays, and the value read before it stays in force: every later
/// configuration of the tag fails the same way until the option is given a good or empty text.
template <class Value>
void Interpret(TagSetting<Value>& setting, auto parse) {
    if (!setting.text.empty()) {
        setting.value = parse(setting.text);
    }
}

/// Brings all that follows from the options of a tag in line with them.
void TagConfigured(JmTextWidget& text, Tag& tag) {
    tag.affectsDisplay = true;
    RedrawTag(text, tag);
    if (&tag == &text.selTag) { // before what can fail: the widget shows what the tag holds
        text.select = tag.AppliedTo(text.select);
    }
    if (!tag.layout) {
        return;
    }
    TagLayout& layout = *tag.layout;
    Interpret(layout.justify, Jm_GetJustify);
    Interpret(layout.lmargin1, Jm_GetCoord);
    Interpret(layout.lmargin2, Jm_GetCoord);
    Interpret(layout.rmargin, Jm_GetCoord);
    layout.tabs.value.clear(); // a list that cannot be read leaves the tag no stops of its own
    Interpret(layout.tabs, JmTextParseTabs);
    Interpret(layout.wrap, [](std::string& mode) { return ParseWrapMode(mode, ""); });
}

Obj TagConfigure(JmTextWidget& text, Args args) {
    Tag& tag = JmTextMakeTag(text, args[0]);
    const BoundOptions bound(options, tag, text.window);
    const Args pairs = args.Drop(1);
    if (pairs.Count() < 2) {
        return bound.Jm_DescribeOptions(pairs);
    }
    // The options given before a refused one stay set, and what follows from them is done
    // whatever the refusal; a text the tag still cannot read adds its message to the refusal's.
    std::optional<Error> refused;
    try {
        bound.Jm_ApplyOptions(pairs, BoundOptions::JM_OPTION_ARGS_ONLY);
    } catch (Error& error) {
        refused = std::move(error);
    }
    try {
        TagConfigured(text, tag);
    } catch (const Error& error) {
        if (!refused) {
            throw;
        }
        refused->AppendMessage(error);
    }
    if (refused) {
        throw *refused;
    }
    return {};
}

void TagDelete(JmTextWidget& text, Args args) {
    for (; !args.Empty(); args = args.Drop(1)) {
        Tag* tag = FindTag(text, args[0]);
        if (tag && tag != &text.selTag) {
            RedrawTag(text, *tag);
            text.tagBindings.Jm_DeleteAllBindings(tag->name);
            JmTextDisposeTag(text, *tag);
        }
    }
}

void TagLower(JmTextWidget& text, Args args) {
    Tag& tag = LookupTag(text, args[0]);
    text.tagOrder.Lower(tag, args.Count() == 2 ? &LookupTag(text, args[1]) : nullptr);
    RedrawTag(text, tag);
}

void TagRaise(JmTextWidget& text, Args args) {
    Tag& tag = LookupTag(text, args[0]);
    text.tagOrder.Raise(tag, args.Count() == 2 ? &LookupTag(text, args[1]) : nullptr);
    RedrawTag(text, tag);
}

Obj TagNames(JmTextWidget& text, Args args) {
    Obj names;
    const auto append = [&names](const Tag* tag) { names.Append(tag->name); };
    if (args.Empty()) {
        text.tagOrder.ForEach(append);
    } else {
        std::ranges::for_each(SortTagsByPriority(JmBTreeTagsAt(text.Index(args[0]))), append);
    }
    return names;
}

Obj TagNextrange(JmTextWidget& text, Args args) {
    const Tag* tag = FindTag(text, args[0]);
    if (!tag) {
        return {};
    }
    const JmTextIndexRec from = text.Index(args[1]);
    const JmTextIndexRec limit = args.Count() == 3 ? text.Index(args[2]) : TextEnd(text.tree);
    const auto range = FindTagRange(from, *tag);
    if (!range || range->first >= limit) {
        return {};
    }
    return Obj::List({JmTextFormatIndex(range->first), JmTextFormatIndex(range->last)});
}

Obj TagRanges(JmTextWidget& text, Args args) {
    Obj indices;
    if (const Tag* tag = FindTag(text, args[0])) {
        const TextRange all = WholeText(text.tree);
        if (JmBTreeIsTagged(all.first, *tag)) {
            indices.Append(JmTextFormatIndex(all.first));
        }
        for (JmTagSearch search = JmBTreeBeginTagSearch(all, *tag); JmBTreeNextTag(search);) {
            indices.Append(JmTextFormatIndex(search.index));
        }
    }
    return indices;
}

constexpr std::string_view rangesUsage = "tagName index1 ?index2 index1 index2 ...?";

constexpr Subcommand<JmTextWidget> subcommands[] = {
    {"add", 1, {2, many}, rangesUsage, TagApply<true>},
    {"bind", 1, {1, 3}, "tagName ?sequence? ?command?", TagBind},
    {"cget", 2, {2, 2}, "tagName option", TagCget},
    {"configure", 2, {1, many}, "tagName ?option? ?value? ?option value ...?", TagConfigure},
    {"delete", 1, {1, many}, "tagName tagName ...", TagDelete},
    {"lower", 1, {1, 2}, "tagName ?belowThis?", TagLower},
    {"names", 2, {0, 1}, "?index?", TagNames},
    {"nextrange", 2, {2, 3}, "tagName index1 ?index2?", TagNextrange},
    {"raise", 3, {1, 2}, "tagName ?aboveThis?", TagRaise},
    {"ranges", 3, {1, 1}, "tagName", TagRanges},
    {"remove", 2, {2, many}, rangesUsage, TagApply<false>},
};

} // namespace

Obj JmTextTagOp(JmTextWidget& text, Args args) {
    return RunSubcommand(subcommands, text, args,
                         {.missing = "tag option ?arg arg ...?",
                          .unknown = "bad tag option",
                          .mustBe = wording::mustBeWide,
                          .parent = "tag"});
}

} // namespace jm
