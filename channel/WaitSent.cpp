// For in-process callers: waiting for what the channel's port took to leave it.
#include <mutex>

#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"
#include "channel/Channels.h"

namespace vci {

bool WaitSent(int32_t channel) {
    if (!IsChannel(channel)) {
        return false;
    }
    Channel& entry = ChannelTable[channel];
    // As a write does: a close waits for it and never releases the port under it.
    std::lock_guard lock(entry.operationLock);
    return entry.portHandle.IsOpen() && !entry.portLost.load() && entry.portHandle.WaitSent();
}

}  // namespace vci
