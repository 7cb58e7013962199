// The 24 serial channels, named by COM number, and their state.
#pragma once

#include <atomic>
#include <cstdint>

#include "channel/ChangeSignal.h"
#include "channel/Event.h"
#include "channel/NativeTypes.h"
#include "channel/OpenFailure.h"
#include "channel/SerialPort.h"
#include "channel/ThreadHandle.h"
#include "channel/vci.h"

namespace vci {

// The least time a close of an open channel takes, as callers have always seen it.
inline constexpr uint32_t CLOSE_WAIT_MS = 200;

// A channel is closed exactly when its port is not open: a failed open releases all it took.
//
// Other programs may call the exported functions from several threads on one channel, so open,
// close and write take the channel's operationLock, one at a time. No code holds two of the
// layer's locks at once: the ring's lock is never taken with operationLock held. That is why the
// new reader, not the open, empties the ring before it reads, while the open waits for it (a
// wait, not a lock: the reader never needs operationLock). VCI_ReadDevice takes no
// operationLock, so that it never waits behind a write that is waiting for its deadline: it
// counts itself in waitingReads while it may use the events, and the close waits for those
// reads to leave (they leave at once, the close's wakeEvent ends their wait) before it destroys
// the events. Both waits are on the words themselves (AddressWait.h).
struct Channel {
    Lock operationLock;
    SerialPort portHandle;                 // guarded by operationLock
    std::atomic<int32_t> running{0};       // 1 while the reader thread is to keep running
    Event dataEvent;                       // waited on by VCI_ReadDevice; nothing signals it
    Event wakeEvent;                       // signalled by the close: the reader and reads end
    ThreadHandle reader;                   // guarded by operationLock
    std::atomic<uint32_t> ringEmptied{0};  // 1 once emptied by the reader of the open under way
    std::atomic<bool> opened{false};       // from the end of a successful open to its close
    std::atomic<uint32_t> waitingReads{0};
    std::atomic<bool> portLost{false};  // seen by the reader; cleared by the next open
    ChangeSignal arrivals;    // raised after each batch the reader pushes, at loss and at close
    OpenFailure lastFailure;  // guarded by operationLock; step None after an open that succeeded
};

extern Channel ChannelTable[VCI_CHANNEL_COUNT];

// Gives back the port and the events; the reader must be gone.
void ReleaseChannel(Channel& channel);

}  // namespace vci
