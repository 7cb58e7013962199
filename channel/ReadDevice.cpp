// Taking received bytes: the consumer's side of an open channel.
#include <algorithm>
#include <mutex>

#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"
#include "channel/ReceiveRing.h"

using namespace vci;

extern "C" uint32_t VCI_ReadDevice(int32_t channel, uint32_t subChannel, uint32_t* values,
                                   uint32_t maxCount, uint32_t timeoutMs) {
    if (!IsSubChannel(channel, subChannel) || values == nullptr) {
        return 0;
    }
    Channel& entry = ChannelTable[channel];
    // A closed channel has no event to wait on and its reader pushes nothing.
    if (!entry.dataEvent.Exists()) {
        return 0;
    }
    entry.dataEvent.Wait(timeoutMs);
    const uint32_t waiting = VCI_GetReceiveNum(channel, subChannel);
    ReceiveRing& ring = RingOf(channel, subChannel);
    std::lock_guard lock(ring.lock);
    const uint32_t wanted = std::min(waiting, maxCount);
    uint32_t taken = 0;
    while (taken < wanted && RingPop(channel, subChannel, &values[taken]) == 1) {
        ++taken;
    }
    return taken;
}
