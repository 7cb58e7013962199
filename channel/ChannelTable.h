// The 24 serial channels, named by COM number, and their state.
#pragma once

#include <atomic>
#include <cstdint>

#include "channel/Event.h"
#include "channel/OpenFailure.h"
#include "channel/SerialPort.h"
#include "channel/ThreadHandle.h"
#include "channel/vci.h"

namespace vci {

// The least time a close of an open channel takes, as callers have always seen it.
inline constexpr uint32_t CLOSE_WAIT_MS = 200;

// A channel is closed exactly when its port is not open: a failed open releases all it took.
struct Channel {
    SerialPort portHandle;
    std::atomic<int32_t> running{0};  // 1 while the reader thread is to keep running
    Event dataEvent;                  // waited on by VCI_ReadDevice; nothing signals it
    Event wakeEvent;                  // lets the close wake the reader at once
    ThreadHandle reader;
    OpenFailure lastFailure;  // of the last open; step None after one that succeeded
};

extern Channel ChannelTable[VCI_CHANNEL_COUNT];

// Gives back the port and the events; the reader must be gone.
void ReleaseChannel(Channel& channel);

}  // namespace vci
