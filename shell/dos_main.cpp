// The entry point of jmvo-dos: the same shell, with the host playing a DOS machine.

#include "core/draw/display_encoding.h"
#include "dosport/encoding.h"
#include "dosport/host_drive.h"
#include "dosport/host_machine.h"
#include "dosport/platform.h"
#include "shell/init.h"
#include "shell/shell.h"

#include <unistd.h>

namespace jm {
namespace {

const HostMachine host;

/// Makes the terminal show the code page's characters, as the console of a DOS machine would.
void PlayConsole() {
    // The default would take the bytes of most accented letters for graphic characters.
    Jm_SelectDisplayEncoding("IBM437");
    // A channel keeps the encoding that it was made with, and this is still the terminal's.
    if (isatty(STDERR_FILENO) != 0) {
        Tcl_GetStdChannel(TCL_STDERR);
    }
}

void PlatformInit() {
    PlayConsole();
    DosInitPlatform();
    TclpSetInitialEncodings(host);
    MountHostDrive();
}

void DosAppInit(Interp interp) {
    AppInit(interp); // which finds the toolkit's library by the host's name of the executable
    NameExecutableOnDrive();
    DosInitInterp(interp, host);
}

} // namespace
} // namespace jm

int main(int argc, char** argv) {
    jm::Jm_Main({argv, static_cast<std::size_t>(argc)}, jm::DosAppInit, jm::PlatformInit);
}
