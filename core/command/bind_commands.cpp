// The commands bind and bindtags.

#include "core/app.h"
#include "core/command/commands.h"
#include "core/event/bind_tags.h"
#include "tcl/parse.h"

namespace jm {

Obj Jm_BindCmd(JmAppInfo& app, Args args) {
    args.Expect({1, 3}, "window ?pattern? ?command?");
    const std::string_view object = args[0];
    if (object.starts_with('.')) {
        Jm_PathToWindow(app, object); // a window's bindings go with it, so it must exist
    }
    if (args.Count() == 1) {
        return app.bindings.Jm_GetAllBindings(object);
    }
    if (args.Count() == 2) {
        const JmBinding* binding = app.bindings.Jm_GetBinding(object, args[1]);
        return binding ? binding->script : Obj();
    }
    app.bindings.Bind(object, args[1], args[2]);
    return {};
}

Obj Jm_BindtagsCmd(JmAppInfo& app, Args args) {
    args.Expect({1, 2}, "window ?tags?");
    JmWindowRec& window = Jm_PathToWindow(app, args[0]);
    if (args.Count() == 1) {
        return Obj::ListOf(BindTagsOf(window));
    }
    window.bindTags.clear(); // a malformed list leaves the default tags
    window.bindTags = SplitList(args.Value(1));
    return {};
}

} // namespace jm
