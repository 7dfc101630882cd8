/*
 * Brings an interpreter from bare to ready for scripts: it creates the main window with the
 * toolkit's commands, checks the Tcl version, and sources the script library. Both ways in,
 * AppInit for the shell and Jm_Init for a package load, go through LoadToolkit. Its order matters,
 * since the library folder has to be registered and tcl_findLibrary defined before the final
 * script searches for jm.tcl. Failures travel as exceptions, which Jm_Init turns into a Tcl
 * result.
 */
#include "shell/init.h"

#include "base/ascii.h"
#include "core/app.h"
#include "core/command/commands.h"
#include "core/widget/frame.h"
#include "geometry/commands.h"
#include "tcl/system_encoding.h"
#include "text/commands.h"
#include "widgets/commands.h"

#include <filesystem>

namespace jm {
namespace {

constexpr ToolkitCommand commandTable[] = {
    {"bell", Jm_BellCmd},
    {"bind", Jm_BindCmd},
    {"bindtags", Jm_BindtagsCmd},
    {"curses", Jm_CursesCmd},
    {"destroy", Jm_DestroyCmd},
    {.name = "exit", .proc = Jm_ExitCmd, .outlivesToolkit = true},
    {"focus", Jm_FocusCmd},
    {"grid", Jm_GridCommand},
    {"lower", Jm_LowerCmd},
    {"option", JmOptionCommand},
    {"pack", Jm_PackCommand},
    {"place", Jm_PlaceCommand},
    {"raise", Jm_RaiseCmd},
    {"recorder", Jm_RecorderCmd},
    {"vxwait", Jm_VxwaitCmd},
    {"update", Jm_UpdateCmd},
    {"winfo", Jm_WinfoCmd},
    {"button", Jm_ButtonFamilyCreateCmd},
    {"checkbutton", Jm_ButtonFamilyCreateCmd},
    {"entry", Jm_EntryCreateCmd},
    {"frame", Jm_FrameCreateCmd},
    {"label", Jm_ButtonFamilyCreateCmd},
    {"listbox", Jm_ListboxCreateCmd},
    {"menu", Jm_MenuCreateCmd},
    {"menubutton", Jm_MenubuttonCreateCmd},
    {"message", Jm_MessageCreateCmd},
    {"radiobutton", Jm_ButtonFamilyCreateCmd},
    {"scrollbar", Jm_ScrollbarCreateCmd},
    {"text", Jm_TextCreateCmd},
    {"toplevel", Jm_FrameCreateCmd},
    {"tree", Jm_TreeCreateCmd},
};

// Wrapped in a procedure to keep its work out of the global scope. It renames itself away before
// the search, so no command `init` stays behind even if that fails.
constexpr std::string_view libraryScript = R"(proc init {} {
    global jm_library jm_version
    rename init {}
    tcl_findLibrary jm $jm_version 0 jm.tcl JM_LIBRARY jm_library
}
init)";

/// The last part of argv0, capitalised.
std::string ApplicationClass(Interp interp) {
    const std::string program = interp.GetVar("argv0").value_or("");
    // "/usr/bin/jmvo" gives "Jmvo". Without a slash, rfind returns npos, and adding 1 wraps to 0,
    // which keeps the whole name. A name that ends in a slash leaves nothing to capitalise, hence
    // the test below.
    std::string name = program.empty() ? "Jm" : program.substr(program.rfind('/') + 1);
    if (!name.empty()) {
        name.front() = ToAsciiUpper(name.front());
    }
    return name;
}

/// Has tcl_findLibrary prefer the shell's own library, built or installed, to any other copy.
/// Left to itself it would also miss that when the shell is started through a link.
void RegisterLibraryFolder(Interp interp) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const Obj executable = interp.Eval("info nameofexecutable");
    // Resolving links first makes `home` the folder of the real executable.
    const fs::path home = fs::canonical(ToSystemEncoding(executable.Text()), failure).parent_path();
    if (failure) {
        return;
    }
    const bool built = fs::exists(home / "library/jm.tcl", failure);
    // Beside a built shell lies "library"; otherwise /usr/bin/jmvo leads to /usr/lib/jm8.5, which
    // isn't checked for existence.
    const fs::path own = built ? home / "library" : home.parent_path() / "lib/jm8.5";
    const std::string folder = FromSystemEncoding(own.native());
    // tcl_findLibrary asks the package's configuration for this key. The empty entry ends the
    // array.
    const Tcl_Config settings[] = {{"scriptdir,runtime", folder.c_str()}, {}};
    Tcl_RegisterConfig(interp.Get(), "jm", settings, "utf-8");
}

/// Defines tcl_findLibrary. Autoloading would too, but takes a fifth of the start-up to find it.
void LoadLibrarySearch(Interp interp) {
    // `namespace which` doesn't set off autoloading. An error in sourcing is dropped, as
    // autoloading can still find the command later.
    interp.Eval(R"(if {[namespace which tcl_findLibrary] eq ""} {
        catch {source [file join [info library] auto.tcl]}
    })");
}

void LoadToolkit(Interp interp) {
    Jm_CreateMainWindow(interp, ApplicationClass(interp), commandTable);
    // The version that was built against, at any patch level.
    const std::string versions =
        Format("{}-{}.{}", TCL_VERSION, TCL_MAJOR_VERSION, TCL_MINOR_VERSION + 1);
    // For Tcl 8.5 the range is "8.5-8.6", whose upper end is excluded.
    interp.Eval(Obj::List({"package", "require", "Tcl", versions}));
    interp.Check(Tcl_PkgProvide(interp.Get(), "Jm", toolkitVersion));
    RegisterLibraryFolder(interp);
    LoadLibrarySearch(interp);
    interp.Eval(libraryScript);
}

} // namespace

int Jm_Init(Tcl_Interp* interp) {
    // Tcl calls this from C, which exceptions must not cross.
    return Trampoline(interp, [interp] { LoadToolkit(Interp(interp)); });
}

void AppInit(Interp interp) {
    interp.Check(Tcl_Init(interp.Get()));
    LoadToolkit(interp);
    // Lets `load` find the package in the program itself. The null pointer means that it has no
    // procedure for safe interpreters.
    Tcl_StaticPackage(interp.Get(), "Jm", Jm_Init, nullptr);
    interp.SetVar("tcl_rcFileName", "~/jmvo.rc");
}

} // namespace jm
