// One row of a menu: its type, its options and its drawing.
#pragma once

#include "core/option/option_table.h"
#include "core/widget/state.h"
#include "widgets/selector.h"

namespace jm {

struct JmMenuRec;

enum class MenuEntryType { command, separator, checkbutton, radiobutton, cascade };

/// Throws for an unknown name.
MenuEntryType ParseMenuEntryType(std::string_view word);
std::string_view MenuEntryTypeName(MenuEntryType type);

/// The parts of a style that an entry has of its own; the menu supplies the rest.
struct OwnStyle {
    std::optional<Color> foreground;
    std::optional<Color> background;
    std::optional<Attributes> attributes;

    [[nodiscard]] Style Over(Style base) const {
        return {foreground.value_or(base.foreground), background.value_or(base.background),
                attributes.value_or(base.attributes)};
    }
};

/// The widths of the three parts of a row.
struct MenuColumns {
    int indicator = 0;
    int label = 0;
    int accelerator = 0;
};

/// Owned by its menu, but a hold can make it outlast both its row and the menu.
struct JmMenuEntryRec final : Record {
    JmMenuEntryRec(JmMenuRec& menu, MenuEntryType ownType);

    BoundOptions Options(JmWindowRec& window);

    [[nodiscard]] bool IsSelectable() const {
        return type == MenuEntryType::checkbutton || type == MenuEntryType::radiobutton;
    }

    [[nodiscard]] MenuColumns Measure(const JmWindowRec& window) const;

    /// Draws it in row `y` of the menu's window.
    void Draw(const JmMenuRec& menu, int y) const;

    const MenuEntryType type;
    std::optional<std::string> label;
    int underline = -1;
    std::string accelerator;
    StateOption state;
    bool indicatorOn = true;
    OwnStyle normal;
    OwnStyle active;
    OwnStyle underlined;
    std::optional<Color> selectColor;
    std::string command;
    std::string subMenu;
    Selector selector;

    int row = 0; ///< its position at the last geometry computation
    bool deleted = false;
};

} // namespace jm
