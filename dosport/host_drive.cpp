#include "dosport/host_drive.h"

#include "base/format.h"
#include "tcl/error.h"
#include "tcl/obj.h"
#include "tcl/parse.h"

#include <algorithm>

namespace jm {
namespace {

constexpr std::size_t driveLength = 2;

bool IsOnDrive(std::string_view path) {
    return path.starts_with("c:") || path.starts_with("C:");
}

/// A relative path is on the drive when the working directory is.
std::string_view FullPath(Tcl_Obj* path) {
    Tcl_Obj* full = Tcl_FSGetNormalizedPath(nullptr, path);
    return full ? TextOf(full) : "";
}

Obj OnHost(Tcl_Obj* path) {
    return HostPath(FullPath(path));
}

int Claim(Tcl_Obj* path, ClientData* /*internal*/) {
    return IsOnDrive(FullPath(path)) ? TCL_OK : -1;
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
    for (const std::string& path : SplitList(found)) {
        const std::string_view parent = TextOf(directory);
        const Obj match = pattern && *pattern != '\0'
                              ? Format("{}{}{}", parent, parent.ends_with('/') ? "" : "/",
                                       path.substr(path.rfind('/') + 1))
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
    .chdirProc = Forward<Tcl_FSChdir>,
};

} // namespace

std::string HostPath(std::string_view dosPath) {
    std::string path(dosPath);
    std::ranges::replace(path, '\\', '/');
    return IsOnDrive(path) ? path.replace(0, driveLength, path[driveLength] == '/' ? "" : "/")
                           : path;
}

void MountHostDrive() {
    Tcl_FSRegister(nullptr, &drive);
}

} // namespace jm
