#include "channel/AddressWait.h"

#include <windows.h>

namespace vci {

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));

void WaitWhileEqual(std::atomic<uint32_t>& word, uint32_t value, uint32_t timeoutMs) {
    // INFINITE is one more than the longest finite wait: the most a caller asks for is that.
    ::WaitOnAddress(&word, &value, sizeof value, timeoutMs == INFINITE ? INFINITE - 1 : timeoutMs);
}

void WakeAllWaiting(std::atomic<uint32_t>& word) {
    ::WakeByAddressAll(&word);
}

}  // namespace vci
