#include "channel/linux/UucpLockFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "channel/PortNames.h"
#include "channel/linux/ProcFiles.h"

namespace vci {

namespace {

constexpr const char* kUucpLockDirectories[] = {"/var/lock", "/run/lock"};
// Longer than any pid a lock file holds; a file with more is no lock file.
constexpr size_t kLockFileMost = 32;

// Every local user may write the lock directories, so a lock file may be anything: a FIFO, whose
// open would wait for a writer; a link to the port itself, or to a FIFO. Only a regular file
// that is no link counts, opened without waiting and read no further than a pid goes.
ssize_t ReadLockFile(const char* path, char* text, size_t size) {
    const int file = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        return -1;
    }
    struct stat node {};
    const ssize_t got = ::fstat(file, &node) == 0 && S_ISREG(node.st_mode)
                            ? ReadSmallFileFrom(file, text, size)
                            : -1;
    ::close(file);
    return got;
}

// A lock file holds its owner's pid as ASCII decimal (HDB: ten characters and a newline) or,
// from older programs, as 4 binary bytes; -1 for anything else.
long LockFilePid(const char* path) {
    char text[kLockFileMost + 1];
    const ssize_t length = ReadLockFile(path, text, sizeof text);
    const bool ascii = length > 0 && std::all_of(text, text + length, [](unsigned char c) {
                           return std::isdigit(c) || std::isspace(c);
                       });
    if (length == sizeof(int32_t) && !ascii) {
        int32_t pid = 0;
        std::memcpy(&pid, text, sizeof pid);
        return pid;
    }
    if (!ascii) {
        return -1;
    }
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text ? pid : -1;
}

// A zombie has let go of everything it held; only its parent has yet to notice.
bool IsZombie(long pid) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    // "pid (command) S ...": the command may hold spaces and parentheses, the state follows the
    // last ')'.
    char stat[512];
    if (ReadSmallFile(path, stat, sizeof stat) <= 0) {
        return false;
    }
    const char* end = std::strrchr(stat, ')');
    return end != nullptr && end[1] == ' ' && (end[2] == 'Z' || end[2] == 'X');
}

bool IsOtherLiveProcess(long pid) {
    return pid > 0 && pid <= INT_MAX && pid != ::getpid() &&
           (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) && !IsZombie(pid);
}

}  // namespace

long UucpLockHolder(const char* devicePath) {
    // Lock files are named after the device's base name: LCK..ttyUSB0, LCK..5 for /dev/pts/5.
    const char* slash = std::strrchr(devicePath, '/');
    const char* name = slash != nullptr ? slash + 1 : devicePath;
    for (const char* directory : kUucpLockDirectories) {
        char lockFile[PORT_PATH_SIZE + 32];
        std::snprintf(lockFile, sizeof lockFile, "%s/LCK..%s", directory, name);
        const long pid = LockFilePid(lockFile);
        if (IsOtherLiveProcess(pid)) {
            return pid;
        }
    }
    return 0;
}

}  // namespace vci
