/*
 * Runs the shared life of a widget, from installing its handler and command to dropping both on
 * Destroy. Configuration stores options, validates them, lets the widget adapt and schedules an
 * idle redisplay. Scripts may run in between, so alive_, which the Destroy event clears, is tested
 * again before work goes on.
 */
#include "core/widget/widget.h"

#include "core/draw/paint.h"
#include "core/window/refresh.h"

namespace jm {

Widget::Widget(JmWindowRec& ownWindow)
    : Record(ownWindow.interp), window(ownWindow), windowHold_(Hold(ownWindow)),
      command_(
          *this, [this](Args args) { return Invoke(args); }, [this] { Jm_DestroyWindow(window); }),
      redisplay_(*this, [this] { Redisplay(); }) {}

void Widget::Install(Args pairs) {
    using enum EventType;
    // The handler's share keeps the record alive, and it must be in place before the command is
    // created, so that a Destroy during that step is noticed.
    Jm_AddWindowHandler(window, {Expose, Destroy, FocusIn, FocusOut}, Hold(*this));
    // A command that had this name goes now, and a widget may go with it.
    command_.Create(window.pathName);
    if (!IsAlive()) {
        command_.Delete();
        return;
    }
    try {
        Options().Jm_ApplyOptions(pairs, BoundOptions::JM_OPTION_ALL);
        Validate();
        Configured();
    } catch (const Error&) {
        Jm_DestroyWindow(window);
        throw;
    }
    ScheduleRedisplay();
}

void Widget::Configure(Args pairs) {
    try {
        Options().Jm_ApplyOptions(pairs, BoundOptions::JM_OPTION_ARGS_ONLY);
        Validate();
    } catch (const Error&) {
        ConfigureFailed();
        throw;
    }
    Configured();
    ScheduleRedisplay();
}

// The Validate that failed may have stopped at its first bad option, so another pass can put right
// more before Configured relies on them.
void Widget::ConfigureFailed() {
    try {
        Validate();
    } catch (const Error&) { // the first failure is the one to report
    }
    Configured();
    ScheduleRedisplay();
}

void Widget::ScheduleRedisplay() {
    // An unmapped widget can wait: the Expose that follows mapping schedules a redisplay.
    if (window.IsMapped()) {
        ScheduleReport();
    }
}

void Widget::ScheduleReport() {
    if (IsAlive()) {
        redisplay_.Schedule();
    }
}

void Widget::Redisplay() {
    ReportView();
    // ReportView may have run a script that destroyed or unmapped the widget.
    if (IsAlive() && window.IsMapped()) {
        Jm_SetWindowAttributes(window, normal);
        Display();
        Jm_ScheduleRefresh(window);
    }
}

void Widget::HandleEvent(const JmEventRec& event) {
    if (event.type == EventType::Expose) {
        Exposed();
        ScheduleRedisplay();
    } else if (event.type == EventType::Destroy) {
        alive_ = false;
        redisplay_.Cancel();
        command_.Delete();
    } else {
        focused_ = event.type == EventType::FocusIn;
        FocusChanged();
    }
}

void ExpectPathName(Args args, std::string_view wrongArgs) {
    args.Expect({1, many}, "pathName ?options?", wrongArgs);
}

JmWindowRec& CreateWidgetWindow(JmAppInfo& app, Args args, const WidgetClass& widgetClass) {
    ExpectPathName(args, widgetClass.wrongArgs);
    JmWindowRec& window = Jm_CreateWindowAtPath(app, args[0], widgetClass.kind);
    Jm_SetClass(window, widgetClass.name);
    return window;
}

} // namespace jm
