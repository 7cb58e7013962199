#include "tests/support/ManyDescriptors.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace veltrix::test {

namespace {

// Room for the descriptors a process has anyway.
constexpr size_t kSpare = 64;
// A holder that has not said it is ready by then has failed.
constexpr int kStartMs = 10000;

size_t MostPerProcess() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_max > kSpare * 2 ? static_cast<size_t>(limit.rlim_max) - kSpare : kSpare;
}

// A child that raises its limit, holds `count` copies of `fd` and says so on `ready`. Only
// async-signal-safe calls after the fork: the tests' process has threads.
pid_t StartHolder(int fd, size_t count, int ready) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Nothing else of the parent's: a pty of a test would make every holder a holder of it.
        const int low = std::min(fd, ready);
        const int high = std::max(fd, ready);
        ::close_range(STDERR_FILENO + 1, low - 1, 0);
        ::close_range(low + 1, high - 1, 0);
        ::close_range(high + 1, ~0U, 0);
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        for (size_t i = 0; i < count; ++i) {
            if (::dup(fd) < 0) {
                ::_exit(1);
            }
        }
        const char done = 1;
        if (::write(ready, &done, 1) != 1) {
            ::_exit(1);
        }
        for (;;) {
            ::pause();
        }
    }
    return pid;
}

}  // namespace

ManyDescriptors::ManyDescriptors(size_t count) {
    int held[2];
    int ready[2];
    if (::pipe(held) != 0 || ::pipe(ready) != 0) {
        throw std::runtime_error("no pipe for the descriptor holders");
    }
    const size_t perProcess = MostPerProcess();
    for (size_t left = count; left > 0;) {
        const size_t share = std::min(left, perProcess);
        holders_.push_back(StartHolder(held[0], share, ready[1]));
        left -= share;
    }
    ::close(ready[1]);
    size_t started = 0;
    for (pollfd said{ready[0], POLLIN, 0}; started < holders_.size(); ++started) {
        char done = 0;
        if (::poll(&said, 1, kStartMs) != 1 || ::read(ready[0], &done, 1) != 1) {
            break;
        }
    }
    for (const int fd : {held[0], held[1], ready[0]}) {
        ::close(fd);
    }
    if (started != holders_.size()) {
        EndHolders();
        throw std::runtime_error("only " + std::to_string(started) + " of " +
                                 std::to_string(holders_.size()) + " descriptor holders started");
    }
}

ManyDescriptors::~ManyDescriptors() {
    EndHolders();
}

void ManyDescriptors::EndHolders() {
    for (const pid_t pid : holders_) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    holders_.clear();
}

}  // namespace veltrix::test
