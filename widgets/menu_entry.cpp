/*
 * Describes, measures and draws one menu row. The row's type, fixed at construction, decides which
 * options it accepts, which columns it measures and which parts it draws. Draw places those parts
 * by the column widths stored in the menu, not by the entry's own Measure result, so that rows of
 * unlike content line up. Check and radio rows also consult their Selector, whose changes ask the
 * menu for a redisplay.
 */
#include "widgets/menu_entry.h"

#include "core/draw/paint.h"
#include "tcl/keyword.h"
#include "widgets/label.h"
#include "widgets/menu.h"

namespace jm {
namespace {

using Rec = JmMenuEntryRec;
using Spec = JmOptionSpec<Rec>;

constexpr Keyword<MenuEntryType> types[] = {
    {"cascade", MenuEntryType::cascade, 2},  {"checkbutton", MenuEntryType::checkbutton, 2},
    {"command", MenuEntryType::command, 2},  {"radiobutton", MenuEntryType::radiobutton},
    {"separator", MenuEntryType::separator},
};

// One bit for each type, from bit 8 up in enum order: command gives 0x100, separator 0x200 and
// cascade 0x1000.
constexpr KindMask MaskOf(MenuEntryType type) {
    return 0x100U << static_cast<unsigned>(type);
}

constexpr KindMask check = MaskOf(MenuEntryType::checkbutton);
constexpr KindMask radio = MaskOf(MenuEntryType::radiobutton);
// A complement, so it has every bit but 0x200, and a type added to the enum counts as labelled by
// default.
constexpr KindMask labelled = ~MaskOf(MenuEntryType::separator);

constexpr auto onValue = field<&Rec::selector, &Selector::onValue>;
constexpr auto variable = field<&Rec::selector, &Selector::variable>;

// A separator matches no row here. -variable stands twice with disjoint masks, since check and
// radio entries need different defaults for the same field. -value and -onvalue share a field in
// the same way, under two names.
constexpr Spec options[] = {
    Spec("-activeattributes", "", field<&Rec::active, &OwnStyle::attributes>).For(labelled),
    Spec("-activebackground", "", field<&Rec::active, &OwnStyle::background>).For(labelled),
    Spec("-activeforeground", "", field<&Rec::active, &OwnStyle::foreground>).For(labelled),
    Spec("-accelerator", "", field<&Rec::accelerator>).For(labelled),
    Spec("-attributes", "", field<&Rec::normal, &OwnStyle::attributes>).For(labelled),
    Spec("-background", "", field<&Rec::normal, &OwnStyle::background>).For(labelled),
    Spec("-command", "", field<&Rec::command>).For(labelled),
    Spec("-foreground", "", field<&Rec::normal, &OwnStyle::foreground>).For(labelled),
    Spec("-indicatoron", "1", field<&Rec::indicatorOn>).For(check | radio),
    Spec("-label", "", field<&Rec::label>).For(labelled),
    Spec("-menu", "", field<&Rec::subMenu>).For(MaskOf(MenuEntryType::cascade)),
    Spec("-offvalue", "0", field<&Rec::selector, &Selector::offValue>).For(check),
    Spec("-onvalue", "1", onValue).For(check),
    Spec("-selectcolor", "", field<&Rec::selectColor>).For(check | radio),
    Spec("-state", "normal", field<&Rec::state>).For(labelled),
    Spec("-value", "", onValue, JM_OPTION_EMPTY_OK).For(radio),
    Spec("-variable", "", variable, JM_OPTION_EMPTY_OK).For(check),
    Spec("-variable", "selectedButton", variable).For(radio),
    Spec("-underline", "-1", field<&Rec::underline>).For(labelled),
    Spec("-underlineattributes", "-1", field<&Rec::underlined, &OwnStyle::attributes>,
         JM_OPTION_NO_DEFAULT)
        .For(labelled),
    Spec("-underlineforeground", "-1", field<&Rec::underlined, &OwnStyle::foreground>,
         JM_OPTION_NO_DEFAULT)
        .For(labelled),
};

} // namespace

// The names in the message are written out by hand, so a new type has to be added both here and to
// the table.
MenuEntryType ParseMenuEntryType(std::string_view word) {
    return ParseKeyword(
        types, word,
        R"(bad menu entry type "{}":  must be cascade, checkbutton, command, radiobutton, )"
        "or separator");
}

std::string_view MenuEntryTypeName(MenuEntryType type) {
    return KeywordName(types, type);
}

// The selector's initialiser reads type, which works because type is declared before it. Entries
// that are neither check nor radio get the radio kind too, but Measure and Draw ask IsSelectable
// before they use the selector.
JmMenuEntryRec::JmMenuEntryRec(JmMenuRec& menu, MenuEntryType ownType)
    : Record(menu.interp), type(ownType),
      selector(*this,
               type == MenuEntryType::checkbutton ? SelectorKind::check : SelectorKind::radio,
               [owner = std::weak_ptr(Hold(menu))] {
                   // The menu owns the entry, so a strong pointer here would make a cycle; the
                   // weak one also covers an entry that outlasts its menu.
                   if (const auto held = owner.lock()) {
                       held->ScheduleRedisplay();
                   }
               }) {}

BoundOptions JmMenuEntryRec::Options(JmWindowRec& window) {
    return {options, *this, window, MaskOf(type)};
}

MenuColumns JmMenuEntryRec::Measure(const JmWindowRec& window) const {
    const auto widthOf = [&window](std::string_view text) {
        return Jm_MeasureString(window, text, {.limit = widestLabel, .flags = JM_MEASURE_NEWLINES})
            .x;
    };
    // A cascade reserves two cells and ignores its accelerator, because Draw shows an arrow there
    // instead of the text.
    return {.indicator = IsSelectable() && indicatorOn ? selectorWidth : 0,
            .label = label ? widthOf(*label) : 0,
            .accelerator = type == MenuEntryType::cascade ? 2 : widthOf(accelerator)};
}

void JmMenuEntryRec::Draw(const JmMenuRec& menu, int y) const {
    JmWindowRec& window = menu.window;
    const int inset = window.BorderInset();
    // Unset parts of the entry's styles fall back to the menu's; the disabled style comes from the
    // menu alone.
    const StateStyles styles{normal.Over(menu.normal), active.Over(menu.active), menu.disabled};
    Jm_SetWindowAttributes(window, styles.For(state.Value()));
    Jm_BlankToRowEnd(window, {inset, y});

    // Uses the menu's indicator column even for rows without an indicator, to keep labels aligned.
    // With an inset of 1 and a column of 4, labels start at 5.
    const int x = inset + menu.columns.indicator;
    if (label) {
        DrawLabel(window, *label, {x, y}, state.Value(),
                  {underline, underlined.Over(menu.underlined)});
    }
    // The arrow takes the last cell inside the border: column 18 for a width of 20 and an inset of
    // 1.
    if (type == MenuEntryType::cascade) {
        DrawGChar(window, {window.size.width - 1 - inset, y}, GChar::rarrow);
    } else if (type == MenuEntryType::separator) {
        FillWithGlyph(window, {{inset, y}, {window.size.width - 2 * inset, 1}},
                      Jm_GetGChar(GChar::hline));
    } else {
        Jm_DrawString(window, accelerator, {x + menu.columns.label, y}, {.flags = labelFlags});
    }
    // Brackets and mark use the normal style even when the row is active or disabled.
    if (IsSelectable() && indicatorOn) {
        const Color mark = selector.IsSelected() ? selectColor.value_or(menu.selectColor)
                                                 : styles.normal.foreground;
        selector.DrawIndicator(window, {inset, y}, styles.normal, mark);
    }
}

} // namespace jm
