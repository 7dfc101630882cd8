// The text widget: its record, its options and its command.
#pragma once

#include "core/event/binding_set.h"
#include "core/widget/state.h"
#include "core/widget/widget.h"
#include "text/contents.h"
#include "text/redisplay.h"

namespace jm {

struct JmTextWidget final : Widget, TextContents {
    using Widget::Widget;

    /// Reads an index. That may lay out rows, but runs no script.
    JmTextIndexRec Index(std::string_view word);

    /// Reads the first two words as a range, or a lone one as the character there.
    TextRange Range(Args args);

    BoundOptions Options() override;

    Size size;
    Style select; ///< kept the same as the style of the tag "sel"
    StateOption state;
    std::string tabs;
    std::string wrap;
    std::string xScrollCommand;
    std::string yScrollCommand;

    JmTabStops tabStops;
    JmBindingSet tagBindings; ///< only kept for scripts
    JmTextIndexRec topIndex = TextStart(tree);
    JmTextDisplayInfo display;

private:
    Obj Invoke(Args args) override;
    void Validate() override;
    void Configured() override;
    void ConfigureFailed() override;
    void Exposed() override;
    void FocusChanged() override;
    void ReportView() override;
    void Display() override;
};

/// The mode that the text of a -wrap option names. If it names none, it is set to `fallback`, and
/// an error is thrown.
WrapMode ParseWrapMode(std::string& text, std::string_view fallback);

// The subcommands that have files of their own.
void TextInsertOp(JmTextWidget& text, Args args);
void TextDeleteOp(JmTextWidget& text, Args args);
Obj JmTextMarkOp(JmTextWidget& text, Args args);
Obj JmTextTagOp(JmTextWidget& text, Args args);
Obj TextSearchOp(JmTextWidget& text, Args args);

} // namespace jm
