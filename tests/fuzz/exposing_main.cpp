// The shell with one more command, for the redraw check: `expose` has every widget drawn afresh.

#include "core/app.h"
#include "shell/init.h"
#include "shell/shell.h"
#include "tcl/command.h"
#include "text/text_widget.h"

namespace jm {
namespace {

void ExposeWidget(Widget& widget) {
    JmWindowRec& window = widget.window;
    // A scrollbar draws its first column or row alone, and leaves the rest as it is.
    if (window.className.Text() != "Scrollbar") {
        window.surface.emplace(window.size);
    }
    // A text is also laid out afresh, but from the same top: tags that move a break leave that be.
    if (auto* text = dynamic_cast<JmTextWidget*>(&widget)) {
        text->display.lines.clear();
        NoteViewChange(*text);
    }
    // An exposed entry is laid out anew, which it is not when its insertion cursor moves.
    if (window.className.Text() == "Entry") {
        widget.ScheduleRedisplay();
    } else {
        static_cast<EventListener&>(widget).HandleEvent({EventType::Expose, &window});
    }
}

// The geometry managers are not told. Mapping keeps a window within its parent and moving only
// within the screen, so a second arrangement may move a slave that does not fit.
Obj Expose(Args /*args*/) {
    for (const auto& [path, window] : TheApp()->windows) {
        for (const JmWindowHandler& handler : window->handlers) {
            auto* widget = dynamic_cast<Widget*>(handler.listener.get());
            if (widget && window->surface) {
                ExposeWidget(*widget);
            }
        }
    }
    return {};
}

void InitWithExpose(Interp interp) {
    AppInit(interp);
    CreateCommand(interp, "expose", Expose);
}

} // namespace
} // namespace jm

int main(int argc, char** argv) {
    jm::Jm_Main({argv, static_cast<std::size_t>(argc)}, jm::InitWithExpose);
}
