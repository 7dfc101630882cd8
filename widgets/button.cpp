// The button family: the label, the button, the check button and the radio button.

#include "base/utf8.h"
#include "widgets/commands.h"
#include "widgets/label.h"
#include "widgets/label_options.h"
#include "widgets/selector.h"

namespace jm {
namespace {

// Each kind is a bit of its own, so that one mask can name several kinds and a single test tells
// whether a kind is among them.
enum ButtonKind : KindMask { label = 0x100, button = 0x200, check = 0x400, radio = 0x800 };

constexpr KindMask selectable = check | radio;
// Adds up to 0xe00: every kind but the label.
constexpr KindMask invocable = button | selectable;

/// The characters of a word that the messages of this family quote.
constexpr std::size_t longestQuote = 50;

// Declared ahead because FamilyMember refers to it in its subcommands, while the record itself
// holds a FamilyMember by value.
struct JmButtonRec;

// What sets one kind apart from the others. The record has no subclasses; it looks here for its
// kind and its subcommands.
struct FamilyMember {
    char initial; ///< of its creation command
    ButtonKind kind;
    std::string_view className;
    std::span<const Subcommand<JmButtonRec>> subcommands;
};

// One record serves all four kinds. Labels and plain buttons have a selector as well, but
// IsSelectable keeps it from being linked, set by invoke or drawn.
struct JmButtonRec final : LabelWidget {
    JmButtonRec(JmWindowRec& ownWindow, const FamilyMember& ownMember)
        : LabelWidget(ownWindow), member(ownMember) {}

    BoundOptions Options() override;
    Obj Invoke(Args args) override;
    void Configured() override;
    [[nodiscard]] int IndicatorWidth() const override { return IsSelectable() ? selectorWidth : 0; }
    [[nodiscard]] int TextColumn(Alignment alignment, int spare) const override;
    void DrawIndicator(Rect textArea, Style style) override;

    [[nodiscard]] bool IsSelectable() const { return (member.kind & selectable) != 0; }

    // Must stay declared before `selector`, whose initializer reads the kind: members are
    // initialized in the order of their declaration.
    const FamilyMember member;
    // The callback holds `this`, so the record has to stay at one address for as long as the
    // selector may call it.
    Selector selector{*this, member.kind == check ? SelectorKind::check : SelectorKind::radio,
                      [this] { ScheduleRedisplay(); }};
    Color selectColor = Color::red;
    std::string command;
};

using Rec = JmButtonRec;
using Spec = JmOptionSpec<Rec>;

// One field under two option names: -onvalue for a check button, -value for a radio button.
constexpr auto onValue = field<&Rec::selector, &Selector::onValue>;
constexpr auto variable = field<&Rec::selector, &Selector::variable>;

// A mask limits a row to some kinds, and Options passes the kind of the widget. Where a name
// stands twice, as -takefocus and -variable do, the masks must not overlap, so that a kind meets
// just one of the two rows, with its own default or flags.
constexpr Spec options[] = {
    option::activeAttributes<Rec>.For(invocable),
    option::activeBackground<Rec>.For(invocable),
    option::activeForeground<Rec>.For(invocable),
    option::anchor<Rec>,
    option::attributes<Rec>,
    option::background<Rec>,
    option::bg<Rec>,
    Spec("-command", "command", "Command", "", field<&Rec::command>).For(invocable),
    option::disabledAttributes<Rec>.For(invocable),
    option::disabledBackground<Rec>.For(invocable),
    option::disabledForeground<Rec>.For(invocable),
    option::fg<Rec>,
    option::foreground<Rec>,
    {"-height", "height", "Height", "0", field<&Rec::size, &Size::height>},
    Spec("-offvalue", "offValue", "Value", "0", field<&Rec::selector, &Selector::offValue>)
        .For(check),
    Spec("-onvalue", "onValue", "Value", "1", onValue).For(check),
    option::selectColor<Rec>.For(selectable),
    option::state<Rec>.For(invocable),
    option::takeFocus<Rec>.For(invocable),
    option::takeFocus<Rec>.WithDefault("0").For(label),
    option::text<Rec>,
    option::textVariable<Rec>,
    option::underline<Rec>,
    option::underlineAttributes<Rec>.WithDefault("bold"),
    option::underlineForeground<Rec>,
    Spec("-value", "value", "Value", "", onValue, JM_OPTION_EMPTY_OK).For(radio),
    Spec("-variable", "variable", "Variable", "", variable).For(radio),
    Spec("-variable", "variable", "Variable", "", variable, JM_OPTION_EMPTY_OK).For(check),
    {"-width", "width", "Width", "0", field<&Rec::size, &Size::width>},
};

/// Succeeds even if a trace refuses the value.
void SetVariable(Rec& widget, const std::string& value) {
    widget.interp.TrySetVar(widget.selector.variable.value(), value);
}

// Instantiated for both "activate" and "deactivate". A disabled widget ignores either, so
// "deactivate" cannot enable it by way of the normal state.
template <State state>
void ButtonFamilyEnterState(Rec& widget, Args /*args*/) {
    if (widget.state != State::disabled) {
        widget.state = state;
        widget.ScheduleRedisplay();
    }
}

/// Alone among the usage messages of the family, its own quotes the whole path name.
Obj ButtonFamilyCget(Rec& widget, Args args) {
    args.Expect({1, 1}, "cget option");
    return WidgetCget(widget, args);
}

void ButtonFamilyDeselect(Rec& widget, Args /*args*/) {
    // Radio buttons may share a variable, so one that is not selected must leave it alone: writing
    // it would deselect another. A check button writes its off value in any case.
    if (widget.member.kind == check || widget.selector.IsSelected()) {
        SetVariable(widget, widget.selector.offValue);
    }
}

Obj ButtonFamilyInvoke(Rec& widget, Args /*args*/) {
    if (widget.state == State::disabled) {
        return {};
    }
    if (widget.IsSelectable()) {
        // The variable is set before the command runs, so the script already sees the new value.
        SetVariable(widget, widget.selector.InvokedValue());
    }
    // The widget is not used again after this call, as the script may have destroyed it.
    return Jm_GlobalEvalCopy(widget.interp, widget.command);
}

// Unlike invoke, this does not look at the state, so a script can select a disabled button; the
// same goes for deselect and toggle.
void ButtonFamilySelect(Rec& widget, Args /*args*/) {
    SetVariable(widget, widget.selector.onValue.value());
}

// Writes the value that invoke would, but runs no command.
void ButtonFamilyToggle(Rec& widget, Args /*args*/) {
    SetVariable(widget, widget.selector.InvokedValue());
}

using Row = Subcommand<Rec>;

// Each row is defined once and copied into the tables of the kinds that have it. The numbers
// settle shared beginnings: "c" alone means configure, since cget asks for two letters, and "de"
// is too short for both deactivate and deselect.
constexpr Row activate{"activate", 1, {0, 0}, "", ButtonFamilyEnterState<State::active>};
// Lets any number of words through, so that the check in ButtonFamilyCget is the one that words
// the error.
constexpr Row cget{"cget", 2, {0, many}, "", ButtonFamilyCget};
constexpr Row configure{"configure", 1, {0, many}, "", WidgetConfigure<Rec>};
constexpr Row deactivate{"deactivate", 3, {0, 0}, "", ButtonFamilyEnterState<State::normal>};
constexpr Row deselect{"deselect", 3, {0, 0}, "", ButtonFamilyDeselect};
constexpr Row invoke{"invoke", 1, {0, 0}, "", ButtonFamilyInvoke};
constexpr Row select{"select", 1, {0, 0}, "", ButtonFamilySelect};
constexpr Row toggle{"toggle", 2, {0, 0}, "", ButtonFamilyToggle};

constexpr Row labelRows[] = {cget, configure};
constexpr Row buttonRows[] = {activate, cget, configure, deactivate, invoke};
constexpr Row checkRows[] = {activate, cget,   configure, deactivate,
                             deselect, invoke, select,    toggle};
// A radio button has no toggle: it is turned off by selecting another.
constexpr Row radioRows[] = {activate, cget, configure, deactivate, deselect, invoke, select};

// The initials must differ, as the creation command goes by that letter alone.
constexpr FamilyMember family[] = {
    {'l', label, "Label", labelRows},
    {'b', button, "Button", buttonRows},
    {'c', check, "Checkbutton", checkRows},
    {'r', radio, "Radiobutton", radioRows},
};

BoundOptions JmButtonRec::Options() {
    return {options, *this, window, member.kind};
}

Obj JmButtonRec::Invoke(Args args) {
    return RunSubcommand(member.subcommands, *this, args,
                         {.missing = "option [arg arg ...]",
                          .mustBe = wording::mustBeWide,
                          .longestQuote = longestQuote});
}

void JmButtonRec::Configured() {
    // Done again on each configuration, since the options may have named another variable.
    if (IsSelectable()) {
        selector.Link(window.name);
    }
    LabelWidget::Configured();
}

int JmButtonRec::TextColumn(Alignment alignment, int spare) const {
    if (alignment == Alignment::middle) {
        // Centres the text in the room to the right of the indicator. With 20 spare columns and an
        // indicator of 4, that is 4 + (20 - 4) / 2 = 12, the same as 10 + 2.
        return spare / 2 + IndicatorWidth() / 2;
    }
    // Keeps the text clear of the indicator: with an indicator of 4 an offset of 0 becomes 4,
    // while one of 20 stays.
    return std::max(Saturate(AlignedOffset(alignment, spare)), IndicatorWidth());
}

void JmButtonRec::DrawIndicator(Rect textArea, Style style) {
    if (IsSelectable()) {
        // Drawn in column 0 however the text is aligned, which is why TextColumn leaves those
        // columns free.
        selector.DrawIndicator(window, {0, textArea.origin.y}, style, selectColor);
    }
}

} // namespace

// The path name is checked before the kind is looked up, so its error comes first.
Obj Jm_ButtonFamilyCreateCmd(JmAppInfo& app, Args args) {
    ExpectPathName(args, wording::shouldBeWide);
    for (const FamilyMember& member : family) {
        // The first letter of the command's tail decides: "checkbutton" matches 'c'. A command
        // renamed to begin with a letter outside the table ends in the error below, which quotes
        // at most 50 characters of it.
        if (args.CommandTail().starts_with(member.initial)) {
            return CreateWidget<Rec>(app, args, {member.className}, member);
        }
    }
    throw Error(R"(unknown button-creation command "{}")",
                FirstChars(args.Command(), longestQuote));
}

} // namespace jm
