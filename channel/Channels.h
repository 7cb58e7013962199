// What in-process callers (a command-line tool, a window) get beyond the six exported functions.
// None of this is exported from libveltrix-vci.so.
#pragma once

#include <cstdint>
#include <string>

#include "channel/OpenFailure.h"

namespace vci {

// Opens the channel on the serial port at `path` (/dev/serial/by-id/..., /dev/pts/7) instead of
// the one its COM name maps to: the same checks, the same result and the same close
// (VCI_CloseDevice) as VCI_OpenDevice.
bool OpenDeviceAt(int32_t channel, const std::string& path);

// Closes the channel as VCI_CloseDevice does, its reader ended and joined, but without the 200 ms
// wait that the exported close has always taken: for callers that know the reader is gone once it
// is joined. False for a number outside 0 to 23.
bool CloseChannel(int32_t channel);

// Where COM<channel> lives now (VELTRIX_PORT_DIR or the default table); empty for a number
// outside 0 to 23.
std::string PortPathOf(int32_t channel);

// Why the channel's last open failed; step None when it succeeded or none was tried, and
// BadChannelNumber for a number outside 0 to 23.
OpenFailure LastOpenFailure(int32_t channel);

// True as soon as at least `count` bytes wait in the channel's ring: the reader wakes the wait
// after each batch it pushes. False after timeoutMs, and at once when fewer wait and no more can
// come: the channel is closed (or closes meanwhile) or its port is gone.
bool WaitReceived(int32_t channel, uint32_t count, uint32_t timeoutMs);

// True once every byte that the channel's writes were acknowledged for has left its port: on a
// real line the last one is on the wire then, not only in the driver's queue. False when some
// still wait at the last write's deadline, or the channel is closed or its port gone.
bool WaitSent(int32_t channel);

// True once the open channel's reader has seen its port go away: a USB adapter pulled out, or on
// a pty the device end closed. Cleared by the channel's next open.
bool PortLost(int32_t channel);

}  // namespace vci
