#include "channel/posix/PortHolders.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "channel/PortNames.h"
#include "channel/posix/PortKind.h"
#include "channel/posix/ProcFiles.h"

namespace vci {

namespace {

constexpr const char* kUucpLockDirectories[] = {"/var/lock", "/run/lock"};
constexpr char kTtyIndexField[] = "tty-index:";

// The device that a holder of the port has open, and which descriptor of ours to leave out.
struct Target {
    dev_t device;
    bool pty;
    uint32_t ptyIndex;
    long self;
    int ownFd;
};

bool IsAlive(long pid) {
    return pid > 0 && pid <= INT_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

PortHolder Named(HoldSign sign, long pid) {
    PortHolder holder{sign, static_cast<int32_t>(pid)};
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%ld/comm", pid);
    char command[sizeof holder.command + 2];
    if (pid > 0 && ReadSmallFile(path, command, sizeof command) > 0) {
        const size_t length = std::strcspn(command, "\n");
        std::memcpy(holder.command, command, std::min(length, sizeof holder.command));
    }
    return holder;
}

// A UUCP lock file holds its owner's pid as ASCII decimal (HDB: ten characters and a newline)
// or, from older programs, as 4 binary bytes; -1 for anything else.
long UucpLockPid(const char* path) {
    char text[32];
    const ssize_t length = ReadSmallFile(path, text, sizeof text);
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

// Lock files are named after the base name of the device: LCK..ttyUSB0, LCK..5 for /dev/pts/5.
long UucpLockHolder(int fd) {
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char device[PORT_PATH_SIZE];
    const ssize_t length = ::readlink(link, device, sizeof device - 1);
    if (length <= 0) {
        return 0;
    }
    device[length] = '\0';
    const char* slash = std::strrchr(device, '/');
    const char* name = slash != nullptr ? slash + 1 : device;
    for (const char* directory : kUucpLockDirectories) {
        char lockFile[PORT_PATH_SIZE + 32];
        std::snprintf(lockFile, sizeof lockFile, "%s/LCK..%s", directory, name);
        const long pid = UucpLockPid(lockFile);
        if (IsAlive(pid)) {
            return pid;
        }
    }
    return 0;
}

// The pty whose device end this /dev/ptmx descriptor is; -1 when it cannot be told.
long PtyIndexServed(long pid, long fd) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/fdinfo/%ld", pid, fd);
    char info[512];
    if (ReadSmallFile(path, info, sizeof info) < 0) {
        return -1;
    }
    const char* field = std::strstr(info, kTtyIndexField);
    return field != nullptr ? std::strtol(field + sizeof kTtyIndexField - 1, nullptr, 10) : -1;
}

// One stat per descriptor; a process whose descriptors cannot be looked at (another user's, or
// one that is not dumpable) is skipped.
bool HoldsAsUser(long pid, const Target& target) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%ld/fd", pid);
    const int descriptors = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptors < 0) {
        return false;
    }
    const bool self = pid == target.self;
    bool holdsPort = false;
    bool holdsDeviceEnd = false;
    ForEachEntry(descriptors, [&](const char* name) {
        const long number = WholeNumber(name);
        if (number < 0 || (self && number == target.ownFd)) {
            return true;
        }
        struct stat file {};
        if (::fstatat(descriptors, name, &file, 0) != 0) {
            // Access is granted per process, not per descriptor: one refusal stands for all.
            return errno != EACCES && errno != EPERM;
        }
        if (!S_ISCHR(file.st_mode)) {
            return true;
        }
        if (file.st_rdev == target.device) {
            holdsPort = true;
        } else if (target.pty && IsPtyMultiplexer(file.st_rdev) &&
                   PtyIndexServed(pid, number) == static_cast<long>(target.ptyIndex)) {
            holdsDeviceEnd = true;
        }
        return !(holdsPort && (holdsDeviceEnd || !target.pty));
    });
    ::close(descriptors);
    return holdsPort && !holdsDeviceEnd;
}

long ProcessHolding(const Target& target) {
    const int processes = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (processes < 0) {
        return 0;
    }
    long found = 0;
    ForEachEntry(processes, [&](const char* name) {
        const long pid = WholeNumber(name);
        if (pid > 0 && HoldsAsUser(pid, target)) {
            found = pid;
        }
        return found == 0;
    });
    ::close(processes);
    return found;
}

}  // namespace

PortHolder LockHolderOf(const struct stat& node) {
    const int locks = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (locks < 0) {
        return {HoldSign::Lock};
    }
    long found = 0;
    // "1: FLOCK  ADVISORY  WRITE 4242 00:05:88 0 EOF"; a waiting lock has "->" before its kind.
    ForEachLine(locks, [&](const char* line) {
        char kind[16];
        long pid = 0;
        unsigned deviceMajor = 0;
        unsigned deviceMinor = 0;
        unsigned long inode = 0;
        if (std::sscanf(line, "%*d: %15s %*s %*s %ld %x:%x:%lu", kind, &pid, &deviceMajor,
                        &deviceMinor, &inode) == 5 &&
            std::strcmp(kind, "FLOCK") == 0 && deviceMajor == ::major(node.st_dev) &&
            deviceMinor == ::minor(node.st_dev) && inode == node.st_ino) {
            found = pid;
        }
        return found == 0;
    });
    ::close(locks);
    return Named(HoldSign::Lock, found);
}

bool FindOtherHolder(int fd, const struct stat& node, PortHolder& holder) {
    if (const long pid = UucpLockHolder(fd)) {
        holder = Named(HoldSign::UucpLockFile, pid);
        return true;
    }
    const Target target{node.st_rdev, IsPtyPortEnd(node.st_rdev), PtyIndexOf(node.st_rdev),
                        static_cast<long>(::getpid()), fd};
    const long pid = ProcessHolding(target);
    int exclusive = 0;
    const bool flagged = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
    // A pty's exclusive mode outlives whoever set it while the device end keeps the port end
    // open (a simulator whose earlier user was killed): there it counts only with a holder.
    if (flagged && (pid != 0 || !target.pty)) {
        holder = Named(HoldSign::ExclusiveFlag, pid);
        return true;
    }
    if (pid != 0) {
        holder = Named(HoldSign::OpenDescriptor, pid);
        return true;
    }
    return false;
}

}  // namespace vci
