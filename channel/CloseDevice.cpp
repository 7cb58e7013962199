// Closing a channel: its reader ended, its port and events given back.
#include <chrono>
#include <thread>

#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"

using namespace vci;

extern "C" int32_t VCI_CloseDevice(int32_t channel) {
    if (!IsChannel(channel)) {
        return 0;
    }
    Channel& entry = ChannelTable[channel];
    if (!entry.portHandle.IsOpen()) {
        return 1;
    }
    // A failed open keeps nothing, so an open port always has its reader running. The reader
    // must be gone before the port closes: its descriptor number would be reused.
    const auto closeStarted = std::chrono::steady_clock::now();
    entry.running = 0;
    entry.wakeEvent.Signal();
    entry.reader.Join();
    ReleaseChannel(entry);
    std::this_thread::sleep_until(closeStarted + std::chrono::milliseconds(CLOSE_WAIT_MS));
    return 1;
}
