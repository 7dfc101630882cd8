// The entry: one row of text to edit, with a cursor, a selection and a view that scrolls.
#pragma once

#include "core/draw/text.h"
#include "core/widget/scrolling.h"
#include "core/widget/state.h"
#include "widgets/entry_text.h"
#include "widgets/text_variable.h"

namespace jm {

/// Every index lies from 0 to the length of the text.
struct JmEntryRec final : Widget {
    /// The characters from `first` up to `last`; there may be none.
    struct Selection {
        int first;
        int last;
    };

    explicit JmEntryRec(JmWindowRec& ownWindow);

    BoundOptions Options() override;
    Obj Invoke(Args args) override;
    void Validate() override;
    void Configured() override;
    void Exposed() override { ViewChanged(); }
    void ReportView() override;
    void Display() override;

    // These two set the text variable, and so can run any script.
    void EntryInsertText(int index, std::string_view inserted);
    void EntryDeleteText(int first, int last);

    /// Lays the entry out, and has it drawn and its view reported.
    void ViewChanged();

    ViewFractions EntryViewFractions();

    /// The column of the window at which the first character stands.
    int TabOrigin() { return leftColumn - text.ColumnOf(leftIndex); }

    EntryText text;
    TextVariable textVariable{*this, text.Value(),
                              [this](std::string value) { EntrySetText(std::move(value)); }};
    StateOption state;
    Style select;
    Justify justify = Justify::left;
    std::string show;
    int width = 1; ///< the text decides where this is not positive
    std::string xScrollCommand;

    int leftIndex = 0;  ///< of the first character in view
    int leftColumn = 0; ///< at which that one stands
    int insertIndex = 0;
    int anchorIndex = 0; ///< the end of the selection that stays when it is extended
    std::optional<Selection> selection;

private:
    void EntrySetText(std::string value);
    void EntryLayout();
    void TextEdited();
    void TextChanged();
    void DrawSelection(Point at, DrawRules rules);

    bool viewChanged_ = false;
    std::optional<int> wantedWidth_; // as last requested
};

} // namespace jm
