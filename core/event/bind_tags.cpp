/*
 * Turns an event into scripts and runs them. The event is recorded in the binding set once, then
 * each tag in turn is asked for its best binding, whose "%" fields are filled in at once. Only
 * when all the scripts are complete does the first one run, and a script can stop those after it.
 */
#include "core/event/bind_tags.h"

#include "core/app.h"
#include "core/event/key_names.h"

namespace jm {
namespace {

constexpr std::string_view notApplicable = "??";

/// The value of a "%" field; nothing if the letter names none.
std::optional<std::string> FieldValue(char field, const JmEventRec& event) {
    const bool isKey = event.type == EventType::Key;
    switch (field) {
    case 'A':
        if (isKey) {
            return event.window->app.encoding.KeyText(event.detail);
        }
        return event.type == EventType::BarCode ? event.text : std::string(notApplicable);
    case 'K':
        return isKey ? Jm_KeyName(event.detail).value_or("NoSymbol") : std::string(notApplicable);
    case 'W': return event.window->pathName;
    case 'N':
    case 'k': return std::to_string(event.detail);
    case 'b': return std::to_string(isKey ? 0 : event.detail);
    case 'x': return std::to_string(event.position.x);
    case 'y': return std::to_string(event.position.y);
    case 'X': return std::to_string(event.screen.x);
    case 'Y': return std::to_string(event.screen.y);
    default: return std::nullopt;
    }
}

/// `value` as one word of a script, in which nothing is substituted. The interpreter's own quoting
/// is for lists, and leaves alone some of what a script would see.
std::string QuoteWord(std::string_view value) {
    // The two strings run in parallel: a byte found at some position here is written as a
    // backslash and the character at that position below. A tab, at position 9, becomes a
    // backslash and "t". A newline needs its letter too, as Tcl reads a backslash before a real
    // newline as a space.
    constexpr std::string_view specials = " {}[]$\";\\\t\n\v\f\r";
    constexpr std::string_view escapes = " {}[]$\";\\tnvfr";
    // Without the braces an empty value would vanish from the command and shift the arguments
    // after it.
    if (value.empty()) {
        return "{}";
    }
    // A "#" where a command is expected would start a comment.
    std::string word = value.starts_with('#') ? "\\" : "";
    for (const char byte : value) {
        if (const std::size_t special = specials.find(byte); special != std::string_view::npos) {
            word.append({'\\', escapes[special]});
        } else {
            word += byte;
        }
    }
    return word;
}

/// A "%" that ends the script stays as it is.
std::string SubstitutePercents(std::string_view script, const JmEventRec& event) {
    std::string result;
    for (auto at = script.find('%'); at != std::string_view::npos && at + 1 < script.size();
         at = script.find('%')) {
        const char field = script[at + 1];
        const auto value = FieldValue(field, event);
        // A letter that names no field stands for itself, so "%%" gives "%". Values go straight to
        // the result and are not scanned again, so a "%" within one stays.
        result.append(script.substr(0, at)).append(value ? QuoteWord(*value) : std::string{field});
        script.remove_prefix(at + 2);
    }
    return result.append(script);
}

void RunScripts(Tcl_Interp* interp, std::span<const std::string> scripts) {
    // Events can arrive while another script is being evaluated, as during `update`, so the
    // interpreter's state is put back once these scripts are done.
    SavedState interrupted(interp);
    for (const std::string& script : scripts) {
        // Lets Tcl_EvalEx return the codes of `break` and `continue` instead of turning them into
        // errors. It holds for one evaluation, hence the call in the loop.
        Tcl_AllowExceptions(interp);
        const int code =
            Tcl_EvalEx(interp, script.data(), Saturate(script.size()), TCL_EVAL_GLOBAL);
        // `continue` ends just its own script. `break` also drops the scripts of the later tags,
        // as does an error, which is reported first.
        if (code == TCL_OK || code == TCL_CONTINUE) {
            continue;
        }
        if (code != TCL_BREAK) {
            Tcl_AddErrorInfo(interp, "\n    (command bound to event)");
            Tcl_BackgroundError(interp);
        }
        break;
    }
    interrupted.Restore(interp);
}

void Jm_DispatchBindings(JmBindingSet& bindings, const JmEventRec& event,
                         std::span<const std::string_view> objects) {
    // Must precede the loop, since ChooseBinding matches against the newest recorded event.
    bindings.RecordEvent({event.type, event.detail}, event.window->weak_from_this());
    // Collected before any runs: an earlier script may rebind or destroy the window.
    std::vector<std::string> scripts;
    for (const std::string_view object : objects) {
        if (const JmBinding* binding = bindings.ChooseBinding(object)) {
            scripts.push_back(SubstitutePercents(binding->script, event));
        }
    }
    if (!scripts.empty()) {
        RunScripts(event.window->interp.Get(), scripts);
    }
}

} // namespace

std::vector<std::string_view> BindTagsOf(JmWindowRec& window) {
    if (!window.bindTags.empty()) {
        return {window.bindTags.begin(), window.bindTags.end()};
    }
    // A toplevel is its own toplevel, so the longer list would name its path twice and run its
    // bindings twice.
    if (window.IsToplevel()) {
        return {window.pathName, window.className.Text(), "all"};
    }
    return {window.pathName, window.className.Text(), window.Toplevel().pathName, "all"};
}

void JmDispatchBindTags(JmWindowRec& window, const JmEventRec& event) {
    Jm_DispatchBindings(window.app.bindings, event, BindTagsOf(window));
}

} // namespace jm
