// Closing a channel: its reader ended, its port and events given back.
#include <chrono>
#include <mutex>
#include <thread>

#include "channel/AddressWait.h"
#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"
#include "channel/Channels.h"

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

// True when the channel was open; it is closed now, its reader ended and joined.
bool CloseOpen(Channel& entry) {
    std::lock_guard lock(entry.operationLock);
    if (!entry.portHandle.IsOpen()) {
        return false;
    }
    // A failed open keeps nothing, so an open port always has its reader running. The reader
    // must be gone before the port closes: its descriptor number would be reused.
    entry.opened = false;
    entry.arrivals.Raise();
    entry.running = 0;
    entry.wakeEvent.Signal();
    entry.reader.Join();
    WaitForReadsToLeave(entry);
    ReleaseChannel(entry);
    return true;
}

}  // namespace

bool CloseChannel(int32_t channel) {
    if (!IsChannel(channel)) {
        return false;
    }
    CloseOpen(ChannelTable[channel]);
    return true;
}

}  // namespace vci

using namespace vci;

extern "C" int32_t VCI_CloseDevice(int32_t channel) {
    if (!IsChannel(channel)) {
        return 0;
    }
    const auto closeStarted = std::chrono::steady_clock::now();
    if (!CloseOpen(ChannelTable[channel])) {
        return 1;
    }
    // Callers have always seen this wait. The clock decides, as a sleep may end a little early
    // (MinGW's rounds to whole milliseconds).
    const auto waitEnds = closeStarted + std::chrono::milliseconds(CLOSE_WAIT_MS);
    while (std::chrono::steady_clock::now() < waitEnds) {
        std::this_thread::sleep_until(waitEnds);
    }
    return 1;
}
