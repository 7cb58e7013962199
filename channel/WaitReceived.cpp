// For in-process callers: waiting for received bytes, and telling a port that went away.
#include <chrono>

#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"
#include "channel/Channels.h"

namespace vci {

bool WaitReceived(int32_t channel, uint32_t count, uint32_t timeoutMs) {
    if (!IsChannel(channel)) {
        return false;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    Channel& entry = ChannelTable[channel];
    for (;;) {
        // Taken before the ring is counted: a batch pushed after the count changes it.
        const uint32_t seen = entry.arrivals.Count();
        if (VCI_GetReceiveNum(channel, VCI_SUB_CHANNEL) >= count) {
            return true;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (!entry.opened.load() || entry.portLost.load() || left.count() <= 0) {
            return false;
        }
        entry.arrivals.WaitChange(seen, static_cast<uint32_t>(left.count()));
    }
}

bool PortLost(int32_t channel) {
    return IsChannel(channel) && ChannelTable[channel].portLost.load();
}

}  // namespace vci
