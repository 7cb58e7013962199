// A holder of a port that its process's own descriptor table does not show:
//   hidden_port_holder main-thread-ended PORT   a worker holds the port after the main thread
//                                              has ended (/proc/<pid>/fd is then empty)
//   hidden_port_holder own-table PORT           a thread with a descriptor table of its own
//                                              (unshare(CLONE_FILES)) holds the port
// It says "ready" on standard output once the port is open, and waits to be killed.
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <semaphore>
#include <thread>

namespace {

std::binary_semaphore portOpen{0};

void HoldPort(const char* path, bool ownTable) {
    if (ownTable && ::unshare(CLONE_FILES) != 0) {
        std::perror("unshare");
        std::_Exit(1);
    }
    if (::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK) < 0) {
        std::perror(path);
        std::_Exit(1);
    }
    portOpen.release();
    for (;;) {
        ::pause();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool mainThreadEnds = argc == 3 && std::strcmp(argv[1], "main-thread-ended") == 0;
    const bool ownTable = argc == 3 && std::strcmp(argv[1], "own-table") == 0;
    if (!mainThreadEnds && !ownTable) {
        std::fprintf(stderr, "usage: %s main-thread-ended|own-table PORT\n", argv[0]);
        return 2;
    }
    std::thread holder(HoldPort, argv[2], ownTable);
    portOpen.acquire();
    std::puts("ready");
    std::fflush(stdout);
    if (mainThreadEnds) {
        holder.detach();
        ::pthread_exit(nullptr);
    }
    holder.join();
}
