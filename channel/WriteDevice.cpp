// Writing to a channel: every byte taken by the port, or a failure by the write's deadline.
#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"
#include "channel/WriteDeadline.h"

using namespace vci;

extern "C" int32_t _VCI_WriteDevice(int32_t channel, const void* buffer, uint32_t length) {
    if (!IsChannel(channel) || (buffer == nullptr && length > 0)) {
        return 0;
    }
    const SerialPort& port = ChannelTable[channel].portHandle;
    return port.IsOpen() && port.WriteAll(buffer, length, WriteDeadlineMs(length)) ? 1 : 0;
}
