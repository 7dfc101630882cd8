#include "dosport/host_machine.h"

#include "base/words.h"
#include "dosport/host_drive.h"
#include "dosport/short_names.h"
#include "tcl/system_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <sys/xattr.h>

namespace jm {
namespace {

namespace fs = std::filesystem;

constexpr const char* keptBitsName = "user.jmvo.attributes";
constexpr unsigned keptBits = attribute::hidden | attribute::system | attribute::archive;

fs::path PathOf(const std::string& file) {
    if (file.find('\0') != std::string::npos) {
        return {}; // no file, rather than the one that the name's beginning names
    }
    // Decoded first: in a double-byte code page, half a character may look like a backslash.
    return ToSystemEncoding(HostPath(FromSystemEncoding(file)));
}

fs::file_status StatusOf(const fs::path& path) {
    std::error_code failure;
    const fs::file_status status = fs::status(path, failure);
    if (failure) {
        throw std::system_error(failure);
    }
    return status;
}

bool IsReadOnly(fs::file_status status) {
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

unsigned ReadKeptBits(const fs::path& path, fs::file_status status) {
    unsigned char bits = 0;
    if (getxattr(path.c_str(), keptBitsName, &bits, 1) == 1) {
        return bits & keptBits;
    }
    return fs::is_directory(status) ? 0 : attribute::archive; // as DOS creates them
}

void WriteKeptBits(const fs::path& path, fs::file_status status, unsigned attributes) {
    // Extended attributes take write permission, whereas DOS lets a read-only file be hidden.
    if (IsReadOnly(status)) {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    }
    const auto bits = static_cast<unsigned char>(attributes);
    const int failure = setxattr(path.c_str(), keptBitsName, &bits, 1, 0) == 0 ? 0 : errno;
    if (IsReadOnly(status)) {
        fs::permissions(path, status.permissions());
    }
    if (failure != 0) {
        throw std::system_error(failure, std::generic_category());
    }
}

/// Both names of the file that has either; throws if its directory cannot be read.
std::optional<std::pair<std::string, std::string>> NamesOf(const std::string& file) {
    fs::path path = fs::absolute(PathOf(file)).lexically_normal();
    if (!path.has_filename()) {
        path = path.parent_path();
    }
    std::set<std::string> siblings;
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        siblings.insert(entry.path().filename());
    }
    const auto names = ShortNames(siblings);
    auto found = names.find(path.filename());
    if (found == names.end()) {
        found = std::ranges::find(names, UpperCase(path.filename().native()),
                                  [](const auto& pair) { return pair.second; });
    }
    return found == names.end() ? std::nullopt : std::optional(*found);
}

} // namespace

std::optional<int> HostMachine::CodePage() const {
    const char* setting = std::getenv("JM_DOS_CODEPAGE");
    const auto number = ParseCInteger(setting && *setting != '\0' ? setting : "437");
    return number && std::in_range<std::uint16_t>(*number)
               ? std::optional(static_cast<int>(*number))
               : std::nullopt;
}

unsigned HostMachine::Attributes(const std::string& file) const {
    const fs::path path = PathOf(file);
    const fs::file_status status = StatusOf(path);
    return ReadKeptBits(path, status) | (IsReadOnly(status) ? attribute::readOnly : 0);
}

void HostMachine::SetAttributes(const std::string& file, unsigned attributes) const {
    const fs::path path = PathOf(file);
    const fs::file_status status = StatusOf(path);
    // Only what changes is written, so that read-only works without extended attributes too.
    if ((attributes & keptBits) != ReadKeptBits(path, status)) {
        WriteKeptBits(path, status, attributes & keptBits);
    }
    const bool readOnly = (attributes & attribute::readOnly) != 0;
    if (readOnly && !IsReadOnly(status)) {
        using enum fs::perms;
        fs::permissions(path, owner_write | group_write | others_write, fs::perm_options::remove);
    } else if (!readOnly && IsReadOnly(status)) {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    }
}

std::optional<std::string> HostMachine::TrueName(const std::string& file, NameForm form) const {
    try {
        const auto names = NamesOf(file);
        if (!names) {
            return std::nullopt;
        }
        return form == NameForm::longName ? names->first : names->second;
    } catch (const fs::filesystem_error&) {
        return std::nullopt;
    }
}

} // namespace jm
