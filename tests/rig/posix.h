// Descriptors and temporary folders that clean up after themselves.
#pragma once

#include "base/immovable.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace jm::rig {

/// Passes on the result of a system call, or throws if it failed.
int Checked(int result, const char* call);

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor();

    /// Negative for none, which poll passes over.
    [[nodiscard]] int Get() const { return number_; }
    [[nodiscard]] bool Readable() const;

    /// Everything that can be read without waiting.
    [[nodiscard]] std::string Drain() const;

    /// How many of the bytes were taken.
    [[nodiscard]] std::size_t Write(std::string_view bytes) const;

private:
    int number_ = -1;
};

struct Pipe {
    Pipe();

    Descriptor reader;
    Descriptor writer;
};

class ScratchFolder : Immovable {
public:
    ScratchFolder();
    ~ScratchFolder();

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    void Write(std::string_view name, std::string_view contents) const;

    /// Empty if there is no such file.
    [[nodiscard]] std::string Read(std::string_view name) const;

private:
    std::filesystem::path path_;
};

} // namespace jm::rig
