/*
 * Wraps POSIX calls so that descriptors and folders are released by destructors and failed setup
 * calls throw. Drain reads for as long as Readable reports data, so it does not wait for more.
 * Pipe and ScratchFolder pass their system calls through Checked.
 */
#include "tests/rig/posix.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace jm::rig {

int Checked(int result, const char* call) {
    if (result < 0) {
        // errno still belongs to the failed call here; another call in between could change it.
        throw std::system_error(errno, std::generic_category(), call);
    }
    return result;
}

Descriptor::~Descriptor() {
    if (number_ >= 0) {
        close(number_);
    }
}

// Polling a pseudo-terminal also waits for the bytes that the kernel is still handing across, so
// "not readable" covers everything that was written before.
bool Descriptor::Readable() const {
    pollfd request{number_, POLLIN, 0};
    // A hang-up with no data left sets POLLHUP without POLLIN and so does not count as readable.
    return poll(&request, 1, 0) > 0 && (request.revents & POLLIN) != 0;
}

std::string Descriptor::Drain() const {
    std::string bytes;
    std::array<char, 4096> chunk;
    while (Readable()) {
        const ssize_t count = read(number_, chunk.data(), chunk.size());
        // A descriptor at its end can stay readable, so a count of 0 must end the loop as an error
        // does.
        if (count <= 0) {
            break;
        }
        bytes.append(chunk.data(), count);
    }
    return bytes;
}

std::size_t Descriptor::Write(std::string_view bytes) const {
    // A failed write counts as 0 bytes taken, which lets Program::Send keep them for another try.
    return std::max<ssize_t>(write(number_, bytes.data(), bytes.size()), 0);
}

Pipe::Pipe() {
    std::array<int, 2> ends{};
    Checked(pipe2(ends.data(), O_CLOEXEC), "pipe2");
    reader = Descriptor(ends[0]);
    writer = Descriptor(ends[1]);
}

ScratchFolder::ScratchFolder() {
    std::string name = std::filesystem::temp_directory_path() / "jmvo-XXXXXX";
    // mkdtemp writes the final name over the X's, so path_ is set after it.
    Checked(mkdtemp(name.data()) ? 0 : -1, "mkdtemp");
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, remove_all reports failures there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::Write(std::string_view name, std::string_view contents) const {
    std::ofstream(path_ / name) << contents;
}

std::string ScratchFolder::Read(std::string_view name) const {
    std::ostringstream contents;
    contents << std::ifstream(path_ / name).rdbuf();
    return contents.str();
}

} // namespace jm::rig
