// Names relative to a drive, which the interpreter, built for the host, takes for names from a
// root: "c:name" is in the working directory of drive C:, and "/name" on the current drive.
#pragma once

#include "tcl/obj.h"

#include <optional>
#include <string>
#include <string_view>

namespace jm {

/// Of the letter and the colon that begin a name on a drive.
inline constexpr std::size_t driveLength = 2;

/// The name as the interpreter normalizes it; none if it cannot, with the reason in `interp` if
/// there is one.
std::optional<std::string> NormalizedName(Tcl_Interp* interp, Tcl_Obj* name);

/// Whether the name begins with the drive's letter and a colon, in either case.
bool IsOnDrive(std::string_view name, char drive);

/// Whether the name is that of the drive's working directory or in it: "c:" or "c:name", but not
/// "c:/name".
bool IsDriveRelative(std::string_view name, char drive);

/// A name from the root of no drive, given the drive's letter; any other name as it is.
std::string WithDrive(std::string_view name, char drive);

/// The name from the root of its drive, as `file normalize` gives it. `drive` is the letter of the
/// current drive, whose working directory is the interpreter's. None if the name cannot be
/// normalized, with the reason in `interp` if there is one.
std::optional<std::string> FullDosName(Tcl_Interp* interp, Tcl_Obj* name, char drive);

/// Gives the interpreter's working directory the drive if it has none.
void KeepWorkingDirectoryOnDrive(char drive);

} // namespace jm
