/*
 * Holds each channel's received bytes in a fixed static ring. The reader thread adds bytes with
 * RingPush and VCI_ReadDevice takes them with RingPop, both with the ring's lock held, while
 * VCI_GetReceiveNum counts them without the lock from the two atomic indices. A push or pop writes
 * its slot first and then publishes its new index with a release store. VCI_ClearBuffer empties a
 * ring by setting both indices to zero under the lock.
 */
#include "channel/ReceiveRing.h"

#include <type_traits>

#include "channel/ChannelNumbers.h"

namespace vci {

// Static and zero at start: about 19 MB that no data path ever allocates. Constant-initialised,
// so no code runs over them at start: a page becomes resident only once a byte is written to it.
constinit ReceiveRing ReceiveRings[VCI_CHANNEL_COUNT];
// With a trivial destructor, the static array needs no destruction code at exit.
static_assert(std::is_trivially_destructible_v<ReceiveRing>);

namespace {
uint32_t NextSlot(uint32_t index) {
    return (index + 1) % RING_SLOTS;
}
}  // namespace

uint32_t RingCount(uint32_t readIndex, uint32_t writeIndex) {
    // A wrapped write index counts past the end. Example: read 200000 and write 2 give 2 + 200001
    // - 200000 = 3 bytes.
    return readIndex > writeIndex ? writeIndex + RING_SLOTS - readIndex : writeIndex - readIndex;
}

int32_t RingPush(int32_t channel, uint32_t subChannel, uint8_t byte) {
    ReceiveRing& ring = RingOf(channel, subChannel);
    const uint32_t write = ring.writeIndex.load(std::memory_order_relaxed);
    const uint32_t next = NextSlot(write);
    // The ring counts as full one slot early, so that read == write can only mean empty. The byte
    // is then dropped and 0 returned.
    if (next == ring.readIndex.load(std::memory_order_relaxed)) {
        return 0;
    }
    ring.slots[write] = byte;
    ring.writeIndex.store(next, std::memory_order_release);
    return 1;
}

int32_t RingPop(int32_t channel, uint32_t subChannel, uint32_t* value) {
    ReceiveRing& ring = RingOf(channel, subChannel);
    const uint32_t read = ring.readIndex.load(std::memory_order_relaxed);
    if (read == ring.writeIndex.load(std::memory_order_relaxed)) {
        return 0;
    }
    *value = ring.slots[read];
    ring.readIndex.store(NextSlot(read), std::memory_order_release);
    return 1;
}

}  // namespace vci

using namespace vci;

extern "C" uint32_t VCI_GetReceiveNum(int32_t channel, uint32_t subChannel) {
    if (!IsSubChannel(channel, subChannel)) {
        return 0;
    }
    const ReceiveRing& ring = RingOf(channel, subChannel);
    const uint32_t read = ring.readIndex.load(std::memory_order_acquire);
    const uint32_t write = ring.writeIndex.load(std::memory_order_acquire);
    return RingCount(read, write);
}

extern "C" int32_t VCI_ClearBuffer(int32_t channel, uint32_t subChannel) {
    if (!IsSubChannel(channel, subChannel)) {
        return 0;
    }
    ReceiveRing& ring = RingOf(channel, subChannel);
    std::lock_guard lock(ring.lock);
    ring.readIndex.store(0, std::memory_order_release);
    ring.writeIndex.store(0, std::memory_order_release);
    return 1;
}
