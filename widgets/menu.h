// The menu: a toplevel with a column of entries, which scripts post, activate and invoke.
#pragma once

#include "core/widget/widget.h"
#include "widgets/menu_entry.h"

#include <deque>

namespace jm {

struct JmMenuRec final : Widget {
    /// Callers pass a copy of their own, since scripts may delete the entry. Null for "none".
    using Entry = std::shared_ptr<JmMenuEntryRec>;

    using Widget::Widget;

    BoundOptions Options() override;
    Obj Invoke(Args args) override;
    void Configured() override;
    void Display() override;

    /// Leaves the menu as it was if the options are refused.
    void InsertEntry(std::size_t position, MenuEntryType type, Args pairs);
    void ConfigureEntry(const Entry& entry, Args pairs);

    /// Both ends are included.
    void DeleteEntries(std::size_t first, std::size_t last);

    void Activate(Entry entry);
    Obj InvokeEntry(const Entry& entry);

    /// Maps the menu with its entries at that column, or as near as the screen allows.
    void Post(Point at);
    void Unpost();

    /// Posts the sub-menu of the entry, if it has one, in place of any other.
    void PostCascade(Entry entry);

    Style active;
    Style disabled;
    Style underlined;
    Color selectColor = Color::red;
    std::optional<JmBorderChars> border;
    std::string postCommand;

    std::deque<Entry> entries; // scripts often add and delete at the front
    Entry activeEntry;
    MenuColumns columns;

private:
    void EntryConfigured(const Entry& entry);
    void ComputeGeometry();
    void UnpostCascade();

    Entry postedCascade_;
    IdleCall geometry_{*this, [this] { ComputeGeometry(); }};
};

} // namespace jm
