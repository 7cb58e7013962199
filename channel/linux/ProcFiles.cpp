/*
 * Reads a small file into a caller's buffer with a single read, terminating the text on success,
 * and parses a decimal number that must fill the whole text.
 */
#include "channel/linux/ProcFiles.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>

namespace vci {

ssize_t ReadSmallFile(const char* path, char* text, size_t size) {
    return ReadSmallFileAt(AT_FDCWD, path, text, size);
}

ssize_t ReadSmallFileAt(int directory, const char* path, char* text, size_t size) {
    const int file = ::openat(directory, path, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return -1;
    }
    const ssize_t got = ReadSmallFileFrom(file, text, size);
    ::close(file);
    return got;
}

ssize_t ReadSmallFileFrom(int file, char* text, size_t size) {
    ssize_t got;
    do {
        // Only one read is made, so a file longer than size - 1 bytes comes back cut short; size
        // must be at least 1 for the terminator.
        got = ::read(file, text, size - 1);
    } while (got < 0 && errno == EINTR);
    if (got >= 0) {
        text[got] = '\0';
    }
    return got;
}

long WholeNumber(const char* text) {
    if (*text < '0' || *text > '9') {
        return -1;
    }
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    // Overflow sets errno to ERANGE, so a number too large gives -1.
    return (*end == '\0' && errno == 0) ? number : -1;
}

}  // namespace vci
