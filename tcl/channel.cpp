#include "tcl/channel.h"

namespace jm {

std::string TranslateFileName(Interp interp, const Obj& name) {
    Tcl_DString buffer;
    const char* native = Tcl_TranslateFileName(interp.Get(), Tcl_GetString(name.Get()), &buffer);
    if (!native) {
        throw Error::FromInterp(interp.Get());
    }
    std::string translated = native;
    Tcl_DStringFree(&buffer);
    return translated;
}

Channel::Channel(Interp interp, const Obj& name, const char* mode) {
    constexpr int permissions = 0666;
    const std::string native = TranslateFileName(interp, name);
    channel_.reset(Tcl_OpenFileChannel(interp.Get(), native.c_str(), mode, permissions));
    if (!channel_) {
        throw Error::FromInterp(interp.Get());
    }
}

void WriteToStandardError(const Obj& text) {
    if (Tcl_Channel channel = Tcl_GetStdChannel(TCL_STDERR)) {
        Tcl_WriteObj(channel, text.Get());
        Tcl_Flush(channel);
    }
}

} // namespace jm
