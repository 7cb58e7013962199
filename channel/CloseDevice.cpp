// Closing a channel: its reader ended, its port and events given back.
#include <chrono>
#include <mutex>
#include <thread>

#include "channel/AddressWait.h"
#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"

namespace vci {

namespace {

// Reads that counted themselves in before `opened` fell may still use the events; the wake
// event ends their wait at once.
void WaitForReadsToLeave(Channel& entry) {
    for (uint32_t reads = entry.waitingReads.load(); reads != 0;
         reads = entry.waitingReads.load()) {
        WaitUntilChanged(entry.waitingReads, reads);
    }
}

}  // namespace

}  // namespace vci

using namespace vci;

extern "C" int32_t VCI_CloseDevice(int32_t channel) {
    if (!IsChannel(channel)) {
        return 0;
    }
    Channel& entry = ChannelTable[channel];
    std::unique_lock lock(entry.operationLock);
    if (!entry.portHandle.IsOpen()) {
        return 1;
    }
    // A failed open keeps nothing, so an open port always has its reader running. The reader
    // must be gone before the port closes: its descriptor number would be reused.
    const auto closeStarted = std::chrono::steady_clock::now();
    entry.opened = false;
    entry.arrivals.Raise();
    entry.running = 0;
    entry.wakeEvent.Signal();
    entry.reader.Join();
    WaitForReadsToLeave(entry);
    ReleaseChannel(entry);
    lock.unlock();
    // The clock decides, as a sleep may end a little early (MinGW's rounds to whole milliseconds).
    const auto waitEnds = closeStarted + std::chrono::milliseconds(CLOSE_WAIT_MS);
    while (std::chrono::steady_clock::now() < waitEnds) {
        std::this_thread::sleep_until(waitEnds);
    }
    return 1;
}
