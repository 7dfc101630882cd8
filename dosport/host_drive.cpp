#include "dosport/host_drive.h"

#include "base/format.h"
#include "dosport/drive_names.h"
#include "tcl/error.h"
#include "tcl/obj.h"
#include "tcl/parse.h"
#include "tcl/system_encoding.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

// The library exports this, but declares it only in its private headers.
extern "C" void TclSetObjNameOfExecutable(Tcl_Obj* name, Tcl_Encoding encoding);

namespace jm {
namespace {

constexpr char driveLetter = 'c';

Obj OnHost(Tcl_Obj* path) {
    return HostPath(FullDosName(nullptr, path, driveLetter).value_or(""));
}

/// A relative path is on the drive when the working directory is.
int Claim(Tcl_Obj* path, ClientData* /*internal*/) {
    return IsOnDrive(NormalizedName(nullptr, path).value_or(""), driveLetter) ? TCL_OK : -1;
}

/// The host's, which the drive's changes.
Tcl_Obj* WorkingDirectory(Tcl_Interp* interp) {
    std::error_code failure;
    const std::filesystem::path host = std::filesystem::current_path(failure);
    if (failure) {
        if (interp) {
            Error::FromPosix(interp, failure.value(), "error getting working directory name: ")
                .Deliver(interp);
        }
        return nullptr;
    }
    const std::string directory = Format("{}:{}", driveLetter, FromSystemEncoding(host.native()));
    Tcl_Obj* name = Tcl_NewStringObj(directory.data(), static_cast<int>(directory.size()));
    Tcl_IncrRefCount(name);
    return name;
}

/// Calls one of the interpreter's functions on a file with the host's name for that file.
template <auto function, class... Rest>
int Forward(Tcl_Obj* path, Rest... rest) {
    return function(OnHost(path).Get(), rest...);
}

template <auto function, class... Rest>
int ForwardBoth(Tcl_Obj* source, Tcl_Obj* target, Rest... rest) {
    return function(OnHost(source).Get(), OnHost(target).Get(), rest...);
}

Tcl_Channel Open(Tcl_Interp* interp, Tcl_Obj* path, int mode, int permissions) {
    const Tcl_Filesystem* host = Tcl_FSGetFileSystemForPath(Obj("/").Get());
    Tcl_Channel channel = host->openFileChannelProc(nullptr, OnHost(path).Get(), mode, permissions);
    if (!channel && interp) {
        const std::string opening = Format(R"(couldn't open "{}": )", TextOf(path));
        Error::FromPosix(interp, Tcl_GetErrno(), opening).Deliver(interp);
    }
    return channel;
}

/// Without a pattern, the question is whether `directory` itself is of these types.
int Match(Tcl_Interp* interp, Tcl_Obj* result, Tcl_Obj* directory, const char* pattern,
          Tcl_GlobTypeData* types) {
    if (types && (types->type & TCL_GLOB_TYPE_MOUNT) != 0) {
        return TCL_OK;
    }
    const Obj found;
    const int code =
        Tcl_FSMatchInDirectory(interp, found.Get(), OnHost(directory).Get(), pattern, types);
    const std::string_view parent = TextOf(directory);
    const bool separated = parent.ends_with('/') || parent.ends_with('\\') ||
                           (IsOnDrive(parent, driveLetter) && parent.size() == driveLength);
    for (const std::string& path : SplitList(found)) {
        const Obj match =
            pattern && *pattern != '\0'
                ? Format("{}{}{}", parent, separated ? "" : "/", path.substr(path.rfind('/') + 1))
                : Obj(directory);
        Tcl_ListObjAppendElement(nullptr, result, match.Get());
    }
    return code;
}

const Tcl_Filesystem drive{
    .typeName = "dos",
    .structureLength = sizeof(Tcl_Filesystem),
    .version = TCL_FILESYSTEM_VERSION_1,
    .pathInFilesystemProc = Claim,
    .statProc = Forward<Tcl_FSStat>,
    .accessProc = Forward<Tcl_FSAccess>,
    .openFileChannelProc = Open,
    .matchInDirectoryProc = Match,
    .utimeProc = Forward<Tcl_FSUtime>,
    .createDirectoryProc = Forward<Tcl_FSCreateDirectory>,
    .removeDirectoryProc = Forward<Tcl_FSRemoveDirectory>,
    .deleteFileProc = Forward<Tcl_FSDeleteFile>,
    .copyFileProc = ForwardBoth<Tcl_FSCopyFile>,
    .renameFileProc = ForwardBoth<Tcl_FSRenameFile>,
    .copyDirectoryProc = ForwardBoth<Tcl_FSCopyDirectory>,
    .lstatProc = Forward<Tcl_FSLstat>,
    .getCwdProc = WorkingDirectory,
    .chdirProc = Forward<Tcl_FSChdir>,
};

} // namespace

std::string HostPath(std::string_view dosPath) {
    std::string path(dosPath);
    std::ranges::replace(path, '\\', '/');
    if (!IsOnDrive(path, driveLetter)) {
        return path;
    }
    path.erase(0, driveLength);
    return path.empty() ? "." : path;
}

void MountHostDrive() {
    Tcl_FSRegister(nullptr, &drive);
    KeepWorkingDirectoryOnDrive(driveLetter);
}

void NameExecutableOnDrive() {
    const std::string program = WithDrive(Tcl_GetNameOfExecutable(), driveLetter);
    TclSetObjNameOfExecutable(Obj(program).Get(), Tcl_GetEncoding(nullptr, nullptr));
}

} // namespace jm
