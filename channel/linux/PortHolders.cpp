#include "channel/linux/PortHolders.h"

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "channel/PortNames.h"
#include "channel/linux/DescriptorWalk.h"
#include "channel/linux/PortKind.h"
#include "channel/linux/ProcFiles.h"
#include "channel/linux/UucpLockFiles.h"

namespace vci {

namespace {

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

// How a descriptor's link text ends when it may be this port: its base name, and for a pty
// the directory too ("/pts/5"), since a bare number names many files.
const char* LinkTail(const char* devicePath, bool pty) {
    const char* tail = std::strrchr(devicePath, '/');
    if (tail == nullptr) {
        return devicePath;
    }
    if (pty) {
        for (const char* before = tail; before > devicePath;) {
            if (*--before == '/') {
                return before;
            }
        }
    }
    return tail;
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

bool FindOtherHolder(int fd, const struct stat& node, bool exclusiveBefore, PortHolder& holder) {
    const bool pty = IsPtyPortEnd(node.st_rdev);
    long pid = 0;
    // The device as the kernel names it, whichever link led here; without /proc only the
    // exclusive mode can tell.
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char device[PORT_PATH_SIZE];
    if (const ssize_t length = ::readlink(link, device, sizeof device - 1); length > 0) {
        device[length] = '\0';
        if (const long locker = UucpLockHolder(device)) {
            holder = Named(HoldSign::UucpLockFile, locker);
            return true;
        }
        pid = ProcessHolding(
            {node.st_rdev, node.st_dev, pty, PtyIndexOf(node.st_rdev), LinkTail(device, pty), fd});
    }
    // A pty's exclusive mode outlives whoever set it while the device end keeps the port end
    // open (a simulator whose earlier user was killed): there it counts only with a holder.
    if (exclusiveBefore && (pid != 0 || !pty)) {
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
