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

Channel::Channel(Interp interp, const Obj& name, const char* mode) : name_(name.Text()) {
    constexpr int permissions = 0666;
    const std::string native = TranslateFileName(interp, name);
    channel_.reset(Tcl_OpenFileChannel(interp.Get(), native.c_str(), mode, permissions));
    if (!channel_) {
        throw Error::FromInterp(interp.Get());
    }
}

void Channel::KeepCarriageReturns() {
    Tcl_SetChannelOption(nullptr, channel_.get(), "-translation", "lf");
}

std::optional<std::string> Channel::ReadLine() {
    const Obj line;
    if (Tcl_GetsObj(channel_.get(), line.Get()) < 0) {
        return std::nullopt;
    }
    std::string text(line.Text());
    if (text.ends_with('\r')) {
        text.pop_back();
    }
    return text;
}

void Channel::WriteThrough(const Obj& text) {
    if (Tcl_WriteObj(channel_.get(), text.Get()) < 0 || Tcl_Flush(channel_.get()) != TCL_OK) {
        throw Error(R"(error writing "{}": {})", name_, Tcl_ErrnoMsg(Tcl_GetErrno()));
    }
}

void WriteToStandardError(const Obj& text) {
    if (Tcl_Channel channel = Tcl_GetStdChannel(TCL_STDERR)) {
        Tcl_WriteObj(channel, text.Get());
        Tcl_Flush(channel);
    }
}

} // namespace jm
