/*
 * Binds the text widget's record to its options, its subcommands and the calls made on every
 * widget. A command enters through Invoke, which picks a function from the subcommand table; that
 * function turns its words into places with Index or Range and hands them to the tree, the layout
 * or the view. Option changes pass through Validate, which parses them, and Configured, which
 * carries them over to the tag "sel", the requested size and the layout. ReportView brings the
 * layout up to date before the scroll commands are told.
 */
#include "text/text_widget.h"

#include "core/widget/standard_options.h"
#include "core/window/size_request.h"
#include "tcl/keyword.h"
#include "tcl/parse.h"
#include "text/bounds.h"
#include "text/commands.h"
#include "text/index_parser.h"
#include "text/view.h"

#include <utility>

namespace jm {
namespace {

using Rec = JmTextWidget;

constexpr JmOptionSpec<Rec> options[] = {
    option::attributes<Rec>,
    option::background<Rec>,
    option::bg<Rec>,
    option::fg<Rec>,
    option::foreground<Rec>,
    {"-height", "height", "Height", "10", coordField<&Rec::size, &Size::height>},
    option::selectAttributes<Rec>,
    option::selectBackground<Rec>,
    option::selectForeground<Rec>,
    option::state<Rec>,
    {"-tabs", "tabs", "Tabs", "", field<&Rec::tabs>},
    option::takeFocus<Rec>,
    {"-width", "width", "Width", "40", coordField<&Rec::size, &Size::width>},
    {"-wrap", "wrap", "Wrap", "char", field<&Rec::wrap>},
    option::xScrollCommand<Rec>,
    option::yScrollCommand<Rec>,
};

Obj BoxList(const Rect& box) {
    return Obj::List({box.origin.x, box.origin.y, box.size.width, box.size.height});
}

// The result is empty when the character has no box.
Obj TextBbox(Rec& text, Args args) {
    const auto box = JmTextCharBounds(text, text.Index(args[0]));
    return box ? BoxList(*box) : Obj();
}

Obj TextDlineinfo(Rec& text, Args args) {
    const auto box = JmTextLineBounds(text, text.Index(args[0]));
    if (!box) {
        return {};
    }
    // Goes out as the fifth number, after x, y, width and height.
    constexpr int baseline = 0;
    Obj info = BoxList(*box);
    info.Append(baseline);
    return info;
}

// Works out all six outcomes first, then lets the operator pick one: for 1.2 and 1.5 the rows "<",
// "<=" and "!=" hold true. Both indices are read before the operator, so a bad index is reported
// ahead of a bad operator.
Obj TextCompare(Rec& text, Args args) {
    const JmTextIndexRec left = text.Index(args[0]);
    const auto order = left <=> text.Index(args[2]);
    const Keyword<bool> outcomes[] = {
        {"<", std::is_lt(order), wholeWord},  {"<=", std::is_lteq(order), wholeWord},
        {"==", std::is_eq(order), wholeWord}, {">=", std::is_gteq(order), wholeWord},
        {">", std::is_gt(order), wholeWord},  {"!=", std::is_neq(order), wholeWord},
    };
    return ParseKeyword(outcomes, args[1],
                        R"(bad comparison operator "{}": must be <, <=, ==, >=, >, or !=)");
}

Obj TextDebug(Rec& /*text*/, Args args) {
    if (args.Empty()) {
        return JmBTreeSelfCheck;
    }
    // One switch for all text widgets, not just the one asked. ReportView reads the trace flag to
    // decide whether to publish the rows laid out.
    JmTextLayoutTrace = JmBTreeSelfCheck = ParseBoolean(args.Value(0));
    return {};
}

Obj TextGet(Rec& text, Args args) {
    return GetText(text.Range(args));
}

Obj TextIndex(Rec& text, Args args) {
    return JmTextFormatIndex(text.Index(args[0]));
}

// The number after a name is the shortest abbreviation taken: "compare" and "configure" share
// "co", so both need three letters. The pair is the least and the most words that may follow,
// which is why TextCompare can read args[2] without a check of its own.
constexpr Subcommand<Rec> subcommands[] = {
    {"bbox", 1, {1, 1}, "index", TextBbox},
    {"cget", 2, {1, 1}, "option", WidgetCget<Rec>},
    {"compare", 3, {3, 3}, "index1 op index2", TextCompare},
    {"configure", 3, {0, many}, "", WidgetConfigure<Rec>},
    {"debug", 3, {0, 1}, "boolean", TextDebug},
    {"delete", 3, {1, 2}, "index1 ?index2?", TextDeleteOp},
    {"dlineinfo", 2, {1, 1}, "index", TextDlineinfo},
    {"get", 1, {1, 2}, "index1 ?index2?", TextGet},
    {"index", 3, {1, 1}, "index", TextIndex},
    {"insert", 3, {2, many}, "index chars ?tagList chars tagList ...?", TextInsertOp},
    {"mark", 1, {0, many}, "", JmTextMarkOp},
    {"search", wholeWord, {0, many}, "", TextSearchOp},
    {"see", wholeWord, {1, 1}, "index", JmTextSeeOp},
    {"tag", wholeWord, {0, many}, "", JmTextTagOp},
    {"xview", 1, {0, many}, "", JmTextXviewOp},
    {"yview", 2, {0, many}, "", JmTextYviewOp},
};

} // namespace

WrapMode ParseWrapMode(std::string& text, std::string_view fallback) {
    if (const auto mode = MatchKeyword(wrapModes, text)) {
        return *mode;
    }
    // The exchange hands the bad word to the message and puts the fallback in its place in one
    // step, so the stored option names a mode again by the time the error is caught.
    throw Error(R"(bad wrap mode "{}":  must be char, none, or word)",
                std::exchange(text, fallback));
}

// The parser works on words; a place given as a screen cell needs this widget's layout, so that
// step is passed in as a function.
JmTextIndexRec JmTextWidget::Index(std::string_view word) {
    return JmTextParseIndex(*this, word,
                            [this](Point cell) { return JmTextIndexAtPoint(*this, cell); });
}

TextRange JmTextWidget::Range(Args args) {
    const JmTextIndexRec first = Index(args[0]);
    return args.Count() > 1 ? TextRange{first, Index(args[1])} : CharAt(first);
}

BoundOptions JmTextWidget::Options() {
    return {options, *this, window};
}

Obj JmTextWidget::Invoke(Args args) {
    Obj result = RunSubcommand(subcommands, *this, args, {.mustBe = wording::mustBeWide});
    WriteRelayoutTrace(*this);
    return result;
}

void JmTextWidget::Validate() {
    state.Validate({State::normal, State::disabled});
    // Only the check matters here, so the mode returned is dropped.
    ParseWrapMode(wrap, "char");
    tabStops.clear(); // a bad list leaves none
    tabStops = WithContext([this] { return JmTextParseTabs(tabs); },
                           [] { return "while processing -tabs option"; });
}

void JmTextWidget::Configured() {
    selTag.foreground = select.foreground;
    selTag.background = select.background;
    selTag.attributes = select.attributes;
    selTag.affectsDisplay = true;
    // The raised size is stored, not just requested, so the -width and -height fields hold it too.
    size = size.AtLeastOneCell();
    Jm_RequestGeometry(window, size);
    JmTextRelayoutAll(*this);
}

/// Rows laid out from now on follow what was stored, so those in view must as well.
void JmTextWidget::ConfigureFailed() {
    JmTextRelayoutAll(*this);
}

// A window that kept its size needs no new layout, only its rows drawn again.
void JmTextWidget::Exposed() {
    if (window.size != display.area) {
        JmTextRelayoutAll(*this);
    }
    JmTextExposeRows(*this);
}

void JmTextWidget::FocusChanged() {
    JmTextNoteRedraw(*this, CharAt(JmTextMarkIndex(tree, insertMark)));
    JmTextExposeRows(*this);
}

void JmTextWidget::ReportView() {
    // Emptied first, so that the trace lists just the rows laid out by the update below.
    display.relaidOut.clear();
    UpdateDisplayInfo(*this);
    if (JmTextLayoutTrace) {
        interp.TrySetVar("jm_textRelayout", Obj::ListOf(std::exchange(display.relaidOut, {})));
    }
    // Comes last because it runs scripts, which should be told of the layout just made.
    ReportScrolling(*this);
}

void JmTextWidget::Display() {
    TextIdleRedisplay(*this);
}

Obj Jm_TextCreateCmd(JmAppInfo& app, Args args) {
    return CreateWidget<JmTextWidget>(app, args, {"Text"});
}

} // namespace jm
