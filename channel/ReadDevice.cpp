// Taking received bytes: the consumer's side of an open channel.
#include <algorithm>
#include <mutex>

#include "channel/AddressWait.h"
#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"
#include "channel/ReceiveRing.h"

namespace vci {

namespace {

// While it lives, the close leaves the channel's events alone: see Channel.
class CountedRead {
  public:
    explicit CountedRead(Channel& entry) : entry_(entry) { entry_.waitingReads.fetch_add(1); }
    ~CountedRead() {
        if (entry_.waitingReads.fetch_sub(1) == 1) {
            WakeAllWaiting(entry_.waitingReads);
        }
    }
    CountedRead(const CountedRead&) = delete;
    CountedRead& operator=(const CountedRead&) = delete;

  private:
    Channel& entry_;
};

// Waits timeoutMs on an open channel's dataEvent; false when the channel is closed or closes
// meanwhile.
bool WaitOnOpenChannel(Channel& entry, uint32_t timeoutMs) {
    const CountedRead counted(entry);
    return entry.opened.load() && entry.dataEvent.WaitUnless(entry.wakeEvent, timeoutMs);
}

}  // namespace

}  // namespace vci

using namespace vci;

extern "C" uint32_t VCI_ReadDevice(int32_t channel, uint32_t subChannel, uint32_t* values,
                                   uint32_t maxCount, uint32_t timeoutMs) {
    if (!IsSubChannel(channel, subChannel) || values == nullptr) {
        return 0;
    }
    // A closed channel hands out nothing; its ring keeps its bytes until the next open.
    if (!WaitOnOpenChannel(ChannelTable[channel], timeoutMs)) {
        return 0;
    }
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
