// The life cycle that all widgets share: creation, the widget command, configuration, lazy
// redisplay and destruction. A widget adds its options, its subcommands, its size and its drawing.
#pragma once

#include "core/option/option_table.h"
#include "core/window/window.h"
#include "tcl/callbacks.h"
#include "tcl/command.h"
#include "tcl/subcommand.h"

namespace jm {

/// Owned by its window, and held by every way into it. After anything that can run a script, the
/// record and its window are still safe to use, but the widget may no longer be alive.
class Widget : public Record, public EventListener {
public:
    explicit Widget(JmWindowRec& ownWindow);

    /// Creates the widget command and configures the widget for the first time. If that fails, the
    /// window is destroyed.
    void Install(Args pairs);

    /// Changes only the options that are named.
    void Configure(Args pairs);

    [[nodiscard]] bool IsAlive() const { return alive_; }

    /// Between its FocusIn and its FocusOut.
    [[nodiscard]] bool IsFocused() const { return focused_; }

    /// Has the widget drawn at the next idle moment, if it is mapped.
    void ScheduleRedisplay();

    /// The same, but ReportView gets its turn even if the widget is not mapped.
    void ScheduleReport();

    /// The widget's option table, bound to this record.
    virtual BoundOptions Options() = 0;

    JmWindowRec& window;
    Style normal;          ///< -foreground, -background and -attributes
    std::string takeFocus; ///< only kept for scripts

protected:
    /// Runs the widget command, as a rule through RunSubcommand.
    virtual Obj Invoke(Args args) = 0;

    /// Puts right what the option types cannot check, and then throws if it had to.
    virtual void Validate() {}

    /// Brings all that follows from the options in line with them. A redisplay follows.
    virtual void Configured() = 0;

    /// After a `configure` that failed, with some of its options stored. By default the widget is
    /// brought in line with those.
    virtual void ConfigureFailed();

    /// The window was mapped or resized, and is blank. A redisplay follows.
    virtual void Exposed() {}

    /// IsFocused has changed.
    virtual void FocusChanged() {}

    /// Comes before each redisplay, and is the place to run scroll commands.
    virtual void ReportView() {}

    /// Draws the widget, which is mapped, starting in its normal style. A refresh follows.
    virtual void Display() = 0;

private:
    void HandleEvent(const JmEventRec& event) final;
    void Redisplay();

    std::shared_ptr<JmWindowRec> windowHold_;
    OwnedCommand command_;
    IdleCall redisplay_;
    bool alive_ = true;
    bool focused_ = false;
};

struct WidgetClass {
    std::string_view name;
    std::string_view wrongArgs = wording::shouldBe; ///< how its usage message begins
    WindowKind kind = WindowKind::child;
};

/// Throws the usage message of a creation command that was given no words.
void ExpectPathName(Args args, std::string_view wrongArgs);

/// The window of a new widget, from the arguments of its creation command.
JmWindowRec& CreateWidgetWindow(JmAppInfo& app, Args args, const WidgetClass& widgetClass);

/// The whole of a creation command. `extra` goes to the record's constructor after the window.
template <std::derived_from<Widget> Rec>
Obj CreateWidget(JmAppInfo& app, Args args, const WidgetClass& widgetClass, auto... extra) {
    const auto widget = std::make_shared<Rec>(CreateWidgetWindow(app, args, widgetClass), extra...);
    widget->Install(args.Drop(1));
    return widget->window.pathName;
}

// The handlers of the two subcommands that every widget has.

template <std::derived_from<Widget> Rec>
Obj WidgetCget(Rec& widget, Args args) {
    return widget.Options().Jm_ReportOptionValue(args[0]);
}

template <std::derived_from<Widget> Rec>
Obj WidgetConfigure(Rec& widget, Args args) {
    if (args.Count() < 2) {
        return widget.Options().Jm_DescribeOptions(args);
    }
    widget.Configure(args);
    return {};
}

/// The whole command of a widget that has no other subcommands.
template <std::derived_from<Widget> Rec>
Obj RunCgetOrConfigure(Rec& widget, Args args) {
    static constexpr Subcommand<Rec> subcommands[] = {
        {"cget", 2, {1, 1}, "option", WidgetCget<Rec>},
        {"configure", 2, {0, many}, "", WidgetConfigure<Rec>},
    };
    return RunSubcommand(subcommands, widget, args, {.mustBe = wording::mustBeWide});
}

} // namespace jm
