#include "channel/ChangeSignal.h"

#include "channel/AddressWait.h"

namespace vci {

void ChangeSignal::Raise() {
    count_.fetch_add(1);
    if (waiters_.load() != 0) {
        WakeAllWaiting(count_);
    }
}

void ChangeSignal::WaitChange(uint32_t seen, uint32_t timeoutMs) {
    // Counted before the count is looked at, so that a Raise() in between either wakes this
    // waiter or changes the count it sleeps on; the system compares the count once more.
    waiters_.fetch_add(1);
    if (count_.load() == seen) {
        WaitWhileEqual(count_, seen, timeoutMs);
    }
    waiters_.fetch_sub(1);
}

}  // namespace vci
