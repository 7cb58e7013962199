#include "channel/ReaderThread.h"

#include <mutex>

#include "channel/AddressWait.h"
#include "channel/ChannelTable.h"
#include "channel/ReceiveRing.h"

namespace vci {

namespace {

// One per channel, static like the rings: a reader's stack stays small and nothing is allocated.
uint8_t ReadBuffers[VCI_CHANNEL_COUNT][READ_BUFFER_SIZE];

void MarkLost(Channel& entry) {
    if (!entry.portLost.exchange(true)) {
        entry.arrivals.Raise();
    }
}

}  // namespace

void ReaderThread(int32_t channel) {
    Channel& entry = ChannelTable[channel];
    const SerialPort port = entry.portHandle;
    ReceiveRing& ring = RingOf(channel, VCI_SUB_CHANNEL);
    uint8_t* const buffer = ReadBuffers[channel];
    RaiseCurrentThreadPriority();
    // The open's empty ring, emptied here because the open holds the channel's operationLock.
    VCI_ClearBuffer(channel, VCI_SUB_CHANNEL);
    entry.ringEmptied = 1;
    WakeAllWaiting(entry.ringEmptied);

    while (entry.running.load() == 1) {
        const PortWait wait = port.WaitReadable(entry.wakeEvent, READER_WAIT_MS);
        if (wait != PortWait::Readable) {
            if (wait == PortWait::Gone) {
                MarkLost(entry);
                // A port that went away stays readable-with-error: pace the passes by the wake
                // event instead.
                entry.wakeEvent.Wait(READER_WAIT_MS);
            }
            continue;
        }
        uint32_t got = 0;
        const PortRead read = port.ReadQueued(buffer, READ_BUFFER_SIZE, got);
        if (read != PortRead::Bytes) {
            if (read == PortRead::Gone) {
                MarkLost(entry);
            }
            // Readable with nothing to read means trouble: wait rather than spin.
            entry.wakeEvent.Wait(READER_WAIT_MS);
            continue;
        }
        // One byte per lock, so a consumer never waits behind a whole buffer.
        for (uint32_t i = 0; i < got; ++i) {
            std::lock_guard lock(ring.lock);
            RingPush(channel, VCI_SUB_CHANNEL, buffer[i]);
        }
        entry.arrivals.Raise();
    }
}

}  // namespace vci
