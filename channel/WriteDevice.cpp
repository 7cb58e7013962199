// Writing to a channel: every byte taken by the port, or a failure by the write's deadline.
#include <mutex>

#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"
#include "channel/WriteDeadline.h"

using namespace vci;

extern "C" int32_t _VCI_WriteDevice(int32_t channel, const void* buffer, uint32_t length) {
    if (!IsChannel(channel) || (buffer == nullptr && length > 0)) {
        return 0;
    }
    Channel& entry = ChannelTable[channel];
    // Held for the whole write, so that a close never releases the port under it.
    std::lock_guard lock(entry.operationLock);
    SerialPort& port = entry.portHandle;
    return port.IsOpen() && port.WriteAll(buffer, length, WriteDeadlineMs(length)) ? 1 : 0;
}
