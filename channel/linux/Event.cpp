#include "channel/Event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>

namespace vci {

bool Event::Create() {
    handle_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return Exists();
}

void Event::Destroy() {
    if (Exists()) {
        ::close(handle_);
        handle_ = kNoHandle;
    }
}

void Event::Signal() const {
    const uint64_t one = 1;
    // A full counter still reads as signalled, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(handle_, &one, sizeof one);
}

namespace {

// Returns when one of `events` is signalled (its revents then say which) or after timeoutMs.
void WaitForAny(pollfd* events, nfds_t count, uint32_t timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return;
        }
        const int waitMs = static_cast<int>(std::min<int64_t>(left.count(), INT_MAX));
        const int ready = ::poll(events, count, waitMs);
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            return;
        }
    }
}

}  // namespace

void Event::Wait(uint32_t timeoutMs) const {
    pollfd event{handle_, POLLIN, 0};
    WaitForAny(&event, 1, timeoutMs);
}

bool Event::WaitUnless(const Event& cancel, uint32_t timeoutMs) const {
    pollfd events[] = {{handle_, POLLIN, 0}, {cancel.handle_, POLLIN, 0}};
    WaitForAny(events, 2, timeoutMs);
    return events[1].revents == 0;
}

}  // namespace vci
