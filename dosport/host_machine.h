// The host in the role of a DOS 6.22 machine with one fixed drive.
#pragma once

#include "dosport/machine.h"

namespace jm {

class HostMachine final : public DosMachine {
public:
    /// JM_DOS_CODEPAGE, by default 437. With anything but a 16-bit number there, the call fails.
    [[nodiscard]] std::optional<int> CodePage() const override;

    [[nodiscard]] std::optional<SystemName> Name() const override {
        return SystemName{"MS-DOS", "6", "22", "pc"};
    }

    [[nodiscard]] int CurrentDrive() const override { return driveC; }
    [[nodiscard]] int LastDrive() const override { return driveC; }
    [[nodiscard]] Medium MediumOf(int drive) const override {
        return drive == driveC ? Medium::fixed : Medium::noDevice;
    }
    [[nodiscard]] std::optional<int> DriveInUse(int /*drive*/) const override { return 0; }

    // Read-only is the lack of write permission; the other bits are an extended attribute.
    [[nodiscard]] unsigned Attributes(const std::string& file) const override;
    void SetAttributes(const std::string& file, unsigned attributes) const override;

    [[nodiscard]] std::optional<std::string> TrueName(const std::string& file,
                                                      NameForm form) const override;

private:
    static constexpr int driveC = 3;
};

} // namespace jm
