#include "dosport/platform.h"

#include "base/ascii.h"
#include "base/words.h"
#include "dosport/attributes.h"
#include "dosport/drive_names.h"
#include "dosport/volumes.h"
#include "tcl/command.h"
#include "tcl/parse.h"
#include "tcl/system_encoding.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include <unistd.h>

// The library exports this, but declares it only in its private headers.
extern "C" int* TclGetPlatform();

namespace jm {
namespace {

std::string OsVersion(const SystemName& name) {
    const bool inTwoParts = name.release.find('.') == std::string::npos &&
                            IsAsciiDigit(static_cast<char32_t>(name.version[0]));
    return inTwoParts ? Format("{}.{}", name.release, name.version) : name.release;
}

void DosSetVariables(Interp interp, const DosMachine& machine) {
    interp.SetVar("tcl_platform(platform)", "dos");
    if (Tcl_IsSafe(interp.Get()) != 0) {
        return; // the rest is kept from a safe interpreter on any platform
    }
    interp.SetVar("tclDefaultLibrary", "../../lib/tcl8.5");
    interp.SetVar("tcl_pkgPath", "../../lib");
    const SystemName name = machine.Name().value_or(SystemName{});
    interp.SetVar("tcl_platform(os)", FromSystemEncoding(name.system));
    interp.SetVar("tcl_platform(osVersion)", OsVersion(name));
    interp.SetVar("tcl_platform(machine)", name.machine);
    const std::string logName = interp.GetVar("env(LOGNAME)").value_or("");
    interp.SetVar("tcl_platform(user)", interp.GetVar("env(USER)").value_or(logName));
}

/// What a command of ours has to work with.
struct Context {
    Interp interp;
    const DosMachine& machine;
    Tcl_CmdInfo replaced;

    /// Leaves the call to the interpreter's own command, which also words the usage messages.
    Obj PassOn(Args args) const { return PassOn(args.Command(), args.Words()); }

    Obj PassOn(const Obj& command, std::span<Tcl_Obj* const> arguments) const {
        std::vector<Tcl_Obj*> words{command.Get()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        interp.Check(replaced.objProc(replaced.objClientData, interp.Get(),
                                      static_cast<int>(words.size()), words.data()));
        return Obj(Tcl_GetObjResult(interp.Get()));
    }
};

Obj AttributesCmd(const Context& context, Args args) {
    return args.Empty() ? context.PassOn(args)
                        : DosFileAttributes(context.interp, context.machine, args);
}

Obj VolumesCmd(const Context& context, Args args) {
    return args.Empty() ? DosListVolumes(context.machine) : context.PassOn(args);
}

char CurrentDrive(const Context& context) {
    return DriveLetter(context.machine.CurrentDrive());
}

Obj NormalizeCmd(const Context& context, Args args) {
    if (args.Count() != 1) {
        return context.PassOn(args);
    }
    const auto full =
        FullDosName(context.interp.Get(), args.Words().front(), CurrentDrive(context));
    if (!full) {
        throw Error::FromInterp(context.interp.Get());
    }
    return *full;
}

/// A name from the root, such as "~", would take the working directory off the drive.
Obj CdCmd(const Context& context, Args args) {
    Obj result = context.PassOn(args);
    KeepWorkingDirectoryOnDrive(CurrentDrive(context));
    return result;
}

Args SkipSwitches(Args args) {
    while (args.Count() > 1 && args[0].starts_with('-')) {
        args = args.Drop(1);
        if (args.Subcommand() == "--") {
            break;
        }
    }
    return args;
}

/// What a switch of `glob` does.
enum class GlobSwitch { noComplaint, types, placesNames };

constexpr Keyword<GlobSwitch> globSwitches[] = {
    {"-directory", GlobSwitch::placesNames, 2},  {"-join", GlobSwitch::placesNames, 2},
    {"-nocomplain", GlobSwitch::noComplaint, 2}, {"-path", GlobSwitch::placesNames, 2},
    {"-tails", GlobSwitch::placesNames, 3},      {"-types", GlobSwitch::types, 3},
};

/// Where a pattern has no wildcard, the interpreter takes the "c:" of "c:name" for a root. A "."
/// in between keeps it from doing so, and each such pattern is matched by itself, so that the
/// names it gives can be written as the pattern was.
Obj GlobCmd(const Context& context, Args args) {
    const Args all = args;
    std::vector<Tcl_Obj*> words;
    bool complain = true;
    for (; !args.Empty() && args[0].starts_with('-'); args = args.Drop(1)) {
        if (args[0] == "--") {
            args = args.Drop(1);
            break;
        }
        const auto kind = MatchKeyword(globSwitches, args[0]);
        if (!kind || *kind == GlobSwitch::placesNames || args.Count() < 2) {
            return context.PassOn(all);
        }
        complain = complain && *kind != GlobSwitch::noComplaint;
        if (*kind == GlobSwitch::types) {
            words.push_back(args.Words()[0]);
            args = args.Drop(1);
        }
        words.push_back(args.Words()[0]);
    }
    const char drive = CurrentDrive(context);
    const auto inWorkingDirectory = [drive](Tcl_Obj* pattern) {
        return IsDriveRelative(TextOf(pattern), drive) && TextOf(pattern).size() > driveLength;
    };
    if (std::ranges::none_of(args.Words(), inWorkingDirectory)) {
        return context.PassOn(all);
    }
    const Obj noComplaint("-nocomplain");
    const Obj endOfSwitches("--");
    words.insert(words.end(), {noComplaint.Get(), endOfSwitches.Get(), nullptr});
    Obj found;
    bool anyFound = false;
    for (Tcl_Obj* pattern : args.Words()) {
        const std::string_view text = TextOf(pattern);
        const bool rewritten = inWorkingDirectory(pattern);
        const Obj passed(
            rewritten ? Format("{}./{}", text.substr(0, driveLength), text.substr(driveLength))
                      : Obj(pattern));
        words.back() = passed.Get();
        Tcl_ResetResult(context.interp.Get()); // which the command adds its names to
        for (std::string name : SplitList(context.PassOn(Obj(all.Command()), words))) {
            if (rewritten && name.compare(driveLength, 2, "./") == 0) {
                name.erase(driveLength, 2);
            }
            found.Append(name);
            anyFound = true;
        }
    }
    if (complain && !anyFound) {
        std::string patterns;
        for (Tcl_Obj* pattern : args.Words()) {
            patterns += (patterns.empty() ? "" : " ") + std::string(TextOf(pattern));
        }
        throw Error(R"(no files matched glob pattern{} "{}")", args.Count() > 1 ? "s" : "",
                    patterns);
    }
    return found;
}

/// DOS has no shared libraries: only packages that are linked in can be loaded.
Obj LoadCmd(const Context& context, Args args) {
    const Args rest = SkipSwitches(args);
    if (!Arity{1, 3}.Allows(rest.Count()) || rest[0].empty()) {
        return context.PassOn(args);
    }
    const int reason = Tcl_FSAccess(rest.Value(0).Get(), R_OK) == 0 ? ENOTSUP : Tcl_GetErrno();
    throw Error::FromPosix(context.interp.Get(), reason,
                           Format(R"(couldn't load library "{}": )", rest[0]));
}

Obj InterpCmd(const Context& context, Args args) {
    Obj result = context.PassOn(args);
    if (Tcl_Interp* child = InterpMadeBy(context.interp, args, result)) {
        DosInitInterp(Interp(child), context.machine);
    }
    return result;
}

struct Replacement {
    const char* name;
    const char* hiddenName; ///< in a safe interpreter; null if it is not hidden there
    Obj (*proc)(const Context&, Args);
};

constexpr Replacement replacements[] = {
    {"::tcl::file::attributes", "tcl:file:attributes", AttributesCmd},
    {"::tcl::file::volumes", "tcl:file:volumes", VolumesCmd},
    {"::tcl::file::normalize", "tcl:file:normalize", NormalizeCmd},
    {"cd", "cd", CdCmd},
    {"glob", "glob", GlobCmd},
    {"load", "load", LoadCmd},
    {"interp", nullptr, InterpCmd},
};

void Replace(Interp interp, const DosMachine& machine, const Replacement& row) {
    const bool hidden = row.hiddenName && Tcl_IsSafe(interp.Get()) != 0;
    const char* name = hidden ? row.hiddenName : row.name;
    if (hidden) {
        interp.Check(Tcl_ExposeCommand(interp.Get(), name, name));
    }
    // In place, as the command may be another's replacement, which must not be deleted.
    if (Tcl_FindCommand(interp.Get(), name, nullptr, 0)) {
        auto context = std::make_shared<Context>(Context{interp, machine});
        context->replaced = ReplaceCommand(
            interp, name, [context, &row](Args args) { return row.proc(*context, args); });
    }
    if (hidden) {
        interp.Check(Tcl_HideCommand(interp.Get(), name, name));
    }
}

} // namespace

void DosInitPlatform() {
    constexpr int driveLetterRules = 2;
    *TclGetPlatform() = driveLetterRules;
    std::signal(SIGPIPE, SIG_IGN);
}

void DosInitInterp(Interp interp, const DosMachine& machine) {
    DosSetVariables(interp, machine);
    for (const Replacement& row : replacements) {
        Replace(interp, machine, row);
    }
}

} // namespace jm
