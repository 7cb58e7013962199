#include "channel/linux/DescriptorWalk.h"

#include <fcntl.h>
#include <linux/kcmp.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "channel/PortNames.h"
#include "channel/linux/PortKind.h"
#include "channel/linux/ProcFiles.h"

namespace vci {

namespace {

using Clock = std::chrono::steady_clock;

// Far more than a walk of a few hundred thousand descriptors takes; no open waits for good on a
// machine with millions.
constexpr auto kWalkBudget = std::chrono::seconds(2);
constexpr unsigned kEntriesPerClockLook = 256;
// Threads of one process with descriptor tables of their own, told apart without allocating.
constexpr size_t kMostSeparateTables = 16;
constexpr char kMultiplexerTail[] = "/ptmx";
// "<pid>" or "<pid>/task/<tid>" under /proc, each number at most 20 digits.
constexpr size_t kTaskPathSize = 48;
// Room after a task's path for "/fdinfo/" and a descriptor's number.
constexpr size_t kBeyondTaskPath = 32;
constexpr char kTtyIndexField[] = "tty-index:";

// What the descriptor tables of one process show.
struct Holding {
    bool port = false;
    bool deviceEnd = false;

    bool Settled(bool pty) const { return port && (deviceEnd || !pty); }
};

struct Walk {
    const PortIdentity& port;
    int procfs;
    Clock::time_point deadline;
    long self;
    long caller;  // the thread whose table holds port.ownFd
    bool outOfTime = false;

    bool OutOfTime() {
        outOfTime = outOfTime || Clock::now() > deadline;
        return outOfTime;
    }
};

// Whether two tasks share one descriptor table (a thread that called unshare(CLONE_FILES) has
// its own). Unknown counts as shared: walking this process's table again without leaving out
// its own descriptor would find the port held by itself.
bool SameTable(long task, long other) {
    return task == other || ::syscall(SYS_kcmp, task, other, KCMP_FILES, 0, 0) <= 0;
}

bool EndsWith(const char* text, size_t length, const char* tail) {
    const size_t tailLength = std::strlen(tail);
    return length >= tailLength && std::memcmp(text + length - tailLength, tail, tailLength) == 0;
}

// The pty whose device end this /dev/ptmx descriptor is; -1 when it cannot be told.
long PtyIndexServed(const Walk& walk, const char* task, long fd) {
    char path[kTaskPathSize + kBeyondTaskPath];
    std::snprintf(path, sizeof path, "%s/fdinfo/%ld", task, fd);
    char info[512];
    if (ReadSmallFileAt(walk.procfs, path, info, sizeof info) < 0) {
        return -1;
    }
    const char* field = std::strstr(info, kTtyIndexField);
    return field != nullptr ? std::strtol(field + sizeof kTtyIndexField - 1, nullptr, 10) : -1;
}

bool IsThePort(const Walk& walk, const struct stat& file) {
    return S_ISCHR(file.st_mode) && file.st_rdev == walk.port.device &&
           (!walk.port.pty || file.st_dev == walk.port.fileSystem);
}

// One task's table, `task` being "<pid>" or "<pid>/task/<tid>" under /proc. A file on a stalled
// mount would make a stat of it wait for good, so the link's text decides first: only a
// descriptor that can be the port, or a pty's device end, is asked about. False when the table
// cannot be looked at; `empty` tells whether it holds anything.
bool LookAtTable(Walk& walk, const char* task, bool ownTable, Holding& holding, bool& empty) {
    char path[kTaskPathSize + kBeyondTaskPath];
    std::snprintf(path, sizeof path, "%s/fd", task);
    const int descriptors = ::openat(walk.procfs, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptors < 0) {
        return false;
    }
    empty = true;
    unsigned seen = 0;
    ForEachEntry(descriptors, [&](const char* name) {
        const long number = WholeNumber(name);
        if (number < 0) {
            return true;
        }
        empty = false;
        if (++seen % kEntriesPerClockLook == 0 && walk.OutOfTime()) {
            return false;
        }
        if (ownTable && number == walk.port.ownFd) {
            return true;
        }
        char link[PORT_PATH_SIZE];
        const ssize_t length = ::readlinkat(descriptors, name, link, sizeof link);
        if (length < 0) {
            // Access is granted per process, not per descriptor: one refusal stands for all.
            return errno != EACCES && errno != EPERM;
        }
        const auto size = static_cast<size_t>(length);
        struct stat file {};
        if (EndsWith(link, size, walk.port.linkTail)) {
            holding.port = holding.port ||
                           (::fstatat(descriptors, name, &file, 0) == 0 && IsThePort(walk, file));
        } else if (walk.port.pty && EndsWith(link, size, kMultiplexerTail)) {
            holding.deviceEnd =
                holding.deviceEnd ||
                (::fstatat(descriptors, name, &file, 0) == 0 && IsPtyMultiplexer(file.st_rdev) &&
                 PtyIndexServed(walk, task, number) == static_cast<long>(walk.port.ptyIndex));
        }
        return !holding.Settled(walk.port.pty);
    });
    ::close(descriptors);
    return true;
}

// /proc/<pid>/task has a link for each of the process's threads, beside "." and "..".
long ThreadCount(const Walk& walk, const char* pid) {
    char path[kTaskPathSize + kBeyondTaskPath];
    std::snprintf(path, sizeof path, "%s/task", pid);
    struct stat tasks {};
    return ::fstatat(walk.procfs, path, &tasks, 0) == 0 ? static_cast<long>(tasks.st_nlink) - 2 : 0;
}

// The tables of threads that do not share the process's own: a thread that unshared its table,
// or every thread once the main thread has ended (/proc/<pid>/fd is then empty).
void LookAtThreadTables(Walk& walk, long pid, Holding& holding) {
    char path[kTaskPathSize];
    std::snprintf(path, sizeof path, "%ld/task", pid);
    const int tasks = ::openat(walk.procfs, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tasks < 0) {
        return;
    }
    long walked[kMostSeparateTables];
    size_t walkedCount = 0;
    ForEachEntry(tasks, [&](const char* name) {
        const long tid = WholeNumber(name);
        if (tid <= 0 || tid == pid || SameTable(pid, tid) || walk.OutOfTime()) {
            return !walk.outOfTime;
        }
        for (size_t i = 0; i < walkedCount; ++i) {
            if (SameTable(walked[i], tid)) {
                return true;
            }
        }
        char task[kTaskPathSize];
        std::snprintf(task, sizeof task, "%ld/task/%ld", pid, tid);
        const bool ownTable = pid == walk.self && SameTable(tid, walk.caller);
        bool empty = true;
        if (LookAtTable(walk, task, ownTable, holding, empty) && walkedCount < std::size(walked)) {
            walked[walkedCount++] = tid;
        }
        return !holding.Settled(walk.port.pty) && !walk.outOfTime;
    });
    ::close(tasks);
}

// A process that also holds the pty's device end is the line's other end: a simulator keeps the
// port end open for as long as it runs, or its device end would report hang-up.
bool ProcessHolds(Walk& walk, long pid) {
    char name[kTaskPathSize];
    std::snprintf(name, sizeof name, "%ld", pid);
    const bool ownTable = pid == walk.self && SameTable(pid, walk.caller);
    Holding holding;
    bool empty = true;
    if (!LookAtTable(walk, name, ownTable, holding, empty)) {
        return false;
    }
    if (!holding.Settled(walk.port.pty) && !walk.outOfTime &&
        (empty || ThreadCount(walk, name) > 1)) {
        LookAtThreadTables(walk, pid, holding);
    }
    return holding.port && !holding.deviceEnd;
}

}  // namespace

long ProcessHolding(const PortIdentity& port) {
    const int procfs = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (procfs < 0) {
        return 0;
    }
    Walk walk{port, procfs, Clock::now() + kWalkBudget, static_cast<long>(::getpid()),
              static_cast<long>(::gettid())};
    long found = 0;
    ForEachEntry(procfs, [&](const char* name) {
        const long pid = WholeNumber(name);
        if (pid > 0 && ProcessHolds(walk, pid)) {
            found = pid;
        }
        return found == 0 && !walk.OutOfTime();
    });
    ::close(procfs);
    return found;
}

}  // namespace vci
