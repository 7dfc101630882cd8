// The host's files as drive C:, whose root is the host's.
#pragma once

#include <string>
#include <string_view>

namespace jm {

/// What the host calls a file: without the drive's letter, and with forward slashes. "c:name"
/// is in the working directory, which is the host's.
std::string HostPath(std::string_view dosPath);

/// Lets the interpreter's file commands reach those files by paths that begin with "c:", and
/// gives its working directory that drive.
void MountHostDrive();

/// Gives the name of the executable the drive, which the host's own calls would not understand.
void NameExecutableOnDrive();

} // namespace jm
