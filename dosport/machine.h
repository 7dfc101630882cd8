// All that the platform layer asks of DOS.
#pragma once

#include "base/immovable.h"

#include <optional>
#include <string>

namespace jm {

/// The bits of a file's attribute byte.
namespace attribute {
inline constexpr unsigned readOnly = 0x01;
inline constexpr unsigned hidden = 0x02;
inline constexpr unsigned system = 0x04;
inline constexpr unsigned archive = 0x20;
} // namespace attribute

struct SystemName {
    std::string system;
    std::string release; ///< the major version
    std::string version; ///< the minor version, in two digits
    std::string machine;
};

/// A drive's answer to whether its medium can be removed. CD-ROM and network drives give none.
enum class Medium { fixed, removable, unknown, noDevice };

enum class NameForm { longName, shortName };

constexpr char DriveLetter(int drive) {
    return static_cast<char>('a' + drive - 1);
}

/// Texts are in the system encoding, drives count from 1 for A:, and a call that DOS fails gives
/// nothing.
class DosMachine : Immovable {
public:
    virtual ~DosMachine() = default;

    [[nodiscard]] virtual std::optional<int> CodePage() const = 0;
    [[nodiscard]] virtual std::optional<SystemName> Name() const = 0;

    [[nodiscard]] virtual int CurrentDrive() const = 0;
    [[nodiscard]] virtual int LastDrive() const = 0;
    [[nodiscard]] virtual Medium MediumOf(int drive) const = 0;

    /// The drive whose letter now stands for the device of `drive`; 0 if it has only one letter.
    [[nodiscard]] virtual std::optional<int> DriveInUse(int drive) const = 0;

    // These two throw a std::system_error.
    [[nodiscard]] virtual unsigned Attributes(const std::string& file) const = 0;
    virtual void SetAttributes(const std::string& file, unsigned attributes) const = 0;

    /// A path that ends in this form of the file's name. Also nothing where there are no long
    /// names.
    [[nodiscard]] virtual std::optional<std::string> TrueName(const std::string& file,
                                                              NameForm form) const = 0;
};

} // namespace jm
