// The host's files as drive C:, whose root is the host's.
#pragma once

#include <string>
#include <string_view>

namespace jm {

/// What the host calls a file: without the drive's letter, and with forward slashes. "c:name"
/// is in the root, which is how the interpreter takes a bare "c:".
std::string HostPath(std::string_view dosPath);

/// Lets the interpreter's file commands reach those files by paths that begin with "c:".
void MountHostDrive();

} // namespace jm
