/*
 * Turns names as DOS scripts write them into full names with a drive letter, leaving normalization
 * to the interpreter. The tests on names look only at their first bytes and never at the disk.
 */
#include "dosport/drive_names.h"

#include "base/ascii.h"
#include "base/format.h"

namespace jm {
namespace {

constexpr bool IsSeparator(char byte) {
    return byte == '/' || byte == '\\';
}

/// Held, or none if the interpreter cannot tell.
std::optional<Obj> CurrentDirectory(Tcl_Interp* interp) {
    Tcl_Obj* directory = Tcl_FSGetCwd(interp);
    if (!directory) {
        return std::nullopt;
    }
    // Tcl_FSGetCwd hands its caller a reference. Obj takes its own before that one is dropped, or
    // the directory could be freed here.
    Obj held(directory);
    Tcl_DecrRefCount(directory);
    return held;
}

} // namespace

std::optional<std::string> NormalizedName(Tcl_Interp* interp, Tcl_Obj* name) {
    // The result belongs to the name's object, so the text is copied out before that object can
    // go.
    Tcl_Obj* full = Tcl_FSGetNormalizedPath(interp, name);
    return full ? std::optional<std::string>(TextOf(full)) : std::nullopt;
}

bool IsOnDrive(std::string_view name, char drive) {
    return name.size() >= driveLength && name[1] == ':' &&
           ToAsciiUpper(name[0]) == ToAsciiUpper(drive);
}

bool IsDriveRelative(std::string_view name, char drive) {
    return IsOnDrive(name, drive) &&
           (name.size() == driveLength || !IsSeparator(name[driveLength]));
}

std::string WithDrive(std::string_view name, char drive) {
    const bool fromRoot = !name.empty() && IsSeparator(name[0]);
    // A second separator marks a network name: /tmp becomes C:/tmp, while //host/share stays as it
    // is.
    const bool network = name.size() >= 2 && IsSeparator(name[1]);
    return fromRoot && !network ? Format("{}:{}", drive, name) : std::string(name);
}

std::optional<std::string> FullDosName(Tcl_Interp* interp, Tcl_Obj* name, char drive) {
    const std::string_view text = TextOf(name);
    if (!IsDriveRelative(text, drive)) {
        const auto full = NormalizedName(interp, name);
        return full ? std::optional(WithDrive(*full, drive)) : std::nullopt;
    }
    const auto directory = CurrentDirectory(interp);
    if (!directory) {
        return std::nullopt;
    }
    const std::string_view from = directory->Text();
    // Past this test the directory has at least two bytes, so back() has one to read. C:/work and
    // c:a.txt join to C:/work/a.txt; C:/ gets no second slash.
    if (!IsOnDrive(from, drive)) {
        return NormalizedName(interp, name); // the drive's own directory is not known
    }
    // Joined as text, so that a name that begins with "~" stays a name.
    const Obj joined(
        Format("{}{}{}", from, IsSeparator(from.back()) ? "" : "/", text.substr(driveLength)));
    return NormalizedName(interp, joined.Get());
}

void KeepWorkingDirectoryOnDrive(char drive) {
    if (const auto directory = CurrentDirectory(nullptr)) {
        const std::string onDrive = WithDrive(directory->Text(), drive);
        // Equal texts mean that no letter was added, and the directory is then left alone.
        if (onDrive != directory->Text()) {
            Tcl_FSChdir(Obj(onDrive).Get());
        }
    }
}

} // namespace jm
