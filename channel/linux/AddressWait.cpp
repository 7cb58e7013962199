/*
 * Blocks a thread on a 32-bit atomic word and wakes the word's waiters through the Linux futex
 * call, private to this process. WaitWhileEqual sleeps only while the word still holds `value`.
 */
#include "channel/AddressWait.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <climits>

namespace vci {

namespace {

// The futex call is handed the atomic's address as a plain 32-bit word.
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));

long Futex(std::atomic<uint32_t>& word, int operation, uint32_t value, const timespec* timeout) {
    return ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), operation, value, timeout,
                     nullptr, 0);
}

}  // namespace

void WaitWhileEqual(std::atomic<uint32_t>& word, uint32_t value, uint32_t timeoutMs) {
    // For example, 2500 ms becomes 2 s and 500000000 ns.
    const timespec timeout{static_cast<time_t>(timeoutMs / 1000),
                           static_cast<long>(timeoutMs % 1000) * 1000000L};
    Futex(word, FUTEX_WAIT_PRIVATE, value, &timeout);
}

void WakeAllWaiting(std::atomic<uint32_t>& word) {
    Futex(word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr);
}

}  // namespace vci
