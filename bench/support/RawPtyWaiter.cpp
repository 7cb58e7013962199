/*
 * A thread polls a bare pty and stores the steady-clock count of each wake-up in wokeAt_, and
 * AwaitWakeUp takes that count by spinning; zero there means no wake-up yet.
 */
#include "bench/support/RawPtyWaiter.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "channel/ReaderThread.h"
#include "channel/ThreadHandle.h"

namespace veltrix::bench {

RawPtyWaiter::RawPtyWaiter(const std::string& portPath)
    : portFd_(::open(portPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    if (portFd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "open " + portPath);
    }
    thread_ = std::thread([this] { Run(); });
}

RawPtyWaiter::~RawPtyWaiter() {
    stop_ = true;
    thread_.join();
    ::close(portFd_);
}

std::optional<RawPtyWaiter::Clock::time_point> RawPtyWaiter::AwaitWakeUp(
    std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    Clock::rep wokeAt = 0;
    // exchange(0) consumes the stamp, so each wake-up answers one wait; several wake-ups between
    // waits leave only the latest.
    while ((wokeAt = wokeAt_.exchange(0)) == 0) {
        // Yielding, the spinning caller leaves the core to the threads it waits for.
        std::this_thread::yield();
        if (Clock::now() > deadline) {
            return std::nullopt;
        }
    }
    return Clock::time_point(Clock::duration(wokeAt));
}

void RawPtyWaiter::Run() {
    vci::RaiseCurrentThreadPriority();
    while (!stop_) {
        pollfd port{portFd_, POLLIN, 0};
        // The poll timeout bounds how long the thread takes to notice stop_ from the destructor.
        if (::poll(&port, 1, vci::READER_WAIT_MS) <= 0) {
            continue;
        }
        wokeAt_ = Clock::now().time_since_epoch().count();
        char discarded[4096];
        // The descriptor is non-blocking, so this drains what arrived until read has nothing more,
        // and the next poll waits for new bytes.
        while (::read(portFd_, discarded, sizeof discarded) > 0) {
        }
    }
}

}  // namespace veltrix::bench
