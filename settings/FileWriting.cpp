/*
 * Writes bytes to a path through a raw descriptor, with open, write and close chosen per platform,
 * and returns the errno of the first failing step as an error code.
 */
#include "settings/FileWriting.h"

#include <fcntl.h>
#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>

namespace veltrix::settings {

namespace {

#if defined(_WIN32)
int Open(const std::filesystem::path& path, Creation creation) {
    const int exclusive = creation == Creation::NewOnly ? _O_EXCL : _O_TRUNC;
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | exclusive,
                    _S_IREAD | _S_IWRITE);
}

int WriteSome(int fd, std::string_view bytes) {
    return ::_write(fd, bytes.data(),
                    static_cast<unsigned>(std::min<size_t>(bytes.size(), INT_MAX)));
}

int Close(int fd) {
    return ::_close(fd);
}
#else
// Opened without waiting, so that a FIFO without a reader fails with ENXIO instead of holding the
// program until one comes; once open, the bytes go at the reader's pace.
int Open(const std::filesystem::path& path, Creation creation) {
    const int exclusive = creation == Creation::NewOnly ? O_EXCL : O_TRUNC;
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | exclusive, 0666);
    // Non-blocking only matters for the open itself, so it is cleared here and the writes then
    // wait for the reader; errno is saved across close so the caller still sees the fcntl failure.
    if (fd >= 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

ssize_t WriteSome(int fd, std::string_view bytes) {
    return ::write(fd, bytes.data(), bytes.size());
}

int Close(int fd) {
    return ::close(fd);
}
#endif

}  // namespace

std::error_code WriteBytes(const std::filesystem::path& path, std::string_view content,
                           Creation creation) {
    const int fd = Open(path, creation);
    if (fd < 0) {
        return {errno, std::generic_category()};
    }
    int error = 0;
    // A write may take only part of the bytes, so the rest is written again; EINTR retries instead
    // of failing.
    while (error == 0 && !content.empty()) {
        const auto written = WriteSome(fd, content);
        if (written >= 0) {
            content.remove_prefix(static_cast<size_t>(written));
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    // The descriptor is closed even after a failed write, and a close error counts only when no
    // earlier one did; EINTR on close does not count.
    if (Close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    return {error, std::generic_category()};
}

}  // namespace veltrix::settings
