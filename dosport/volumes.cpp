#include "dosport/volumes.h"

#include "base/format.h"

namespace jm {
namespace {

bool IsListed(const DosMachine& machine, int drive) {
    const Medium medium = machine.MediumOf(drive);
    if (medium != Medium::removable) {
        return medium != Medium::noDevice;
    }
    // A lone floppy drive has two letters, and touching the idle one makes DOS ask for a disk.
    const auto inUse = machine.DriveInUse(drive);
    return inUse == 0 || inUse == drive;
}

} // namespace

Obj DosListVolumes(const DosMachine& machine) {
    Obj volumes;
    for (int drive = 1; drive <= machine.LastDrive(); ++drive) {
        if (IsListed(machine, drive)) {
            volumes.Append(Format("{}:/", DriveLetter(drive)));
        }
    }
    return volumes;
}

} // namespace jm
