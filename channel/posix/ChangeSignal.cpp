#include "channel/ChangeSignal.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <climits>

namespace vci {

namespace {

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));

// The futex word is the count itself.
long Futex(std::atomic<uint32_t>& word, int operation, uint32_t value, const timespec* timeout) {
    return ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), operation, value, timeout,
                     nullptr, 0);
}

}  // namespace

void ChangeSignal::Raise() {
    count_.fetch_add(1);
    if (waiters_.load() != 0) {
        Futex(count_, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr);
    }
}

void ChangeSignal::WaitChange(uint32_t seen, uint32_t timeoutMs) {
    // Counted before the count is looked at, so that a Raise() in between either wakes this
    // waiter or changes the count it sleeps on; the kernel compares the count once more.
    waiters_.fetch_add(1);
    if (count_.load() == seen) {
        const timespec timeout{static_cast<time_t>(timeoutMs / 1000),
                               static_cast<long>(timeoutMs % 1000) * 1000000L};
        Futex(count_, FUTEX_WAIT_PRIVATE, seen, &timeout);
    }
    waiters_.fetch_sub(1);
}

}  // namespace vci
