/*
 * Creates a temporary directory, mounts a 64k tmpfs on it and fills it with one file until writes
 * fail. Mounted() tells whether that worked; the destructor detaches the mount and removes the
 * directory.
 */
#include "tests/support/FullDisk.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <system_error>

namespace veltrix::test {

namespace {

constexpr char FILLER[] = "filler";

// Writes until the file system refuses: every page of it is taken.
void Fill(const std::filesystem::path& directory) {
    const int fd = ::open((directory / FILLER).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const char page[4096] = {};
    // Writes fail once the tmpfs has no free page left; the loop also ends at once if open failed.
    while (fd >= 0 && ::write(fd, page, sizeof page) > 0) {
    }
    ::close(fd);
}

}  // namespace

FullDisk::FullDisk() {
    char pattern[] = "/tmp/veltrix-full-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    path_ = pattern;
    mounted_ = ::mount("tmpfs", pattern, "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    if (mounted_) {
        Fill(path_);
    }
}

FullDisk::~FullDisk() {
    if (mounted_) {
        ::umount2(path_.c_str(), MNT_DETACH);
    }
    ::rmdir(path_.c_str());
}

}  // namespace veltrix::test
