#include "protocol/ReplyArrival.h"

#include <chrono>
#include <thread>

#include "channel/vci.h"

namespace veltrix::protocol {

// The channel layer cannot yet wake a waiter when bytes arrive, so this sleeps the whole time:
// slower than it could be, never different in what it takes.
bool AwaitReceived(int32_t channel, uint32_t count, uint32_t timeoutMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return VCI_GetReceiveNum(channel, 0) >= count;
}

}  // namespace veltrix::protocol
