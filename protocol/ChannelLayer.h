// The channel layer's calls, by channel number, as the transactions and the window make them. The
// programs use the real layer; a test puts a device of its own behind the same calls, in-process.
#pragma once

#include <cstdint>
#include <span>

#include "channel/OpenFailure.h"

namespace veltrix::protocol {

class ChannelLayer {
  public:
    virtual ~ChannelLayer() = default;

    // True when the channel's port is open and its reader runs.
    virtual bool OpenDevice(int32_t channel) = 0;
    // Why the channel's last open failed.
    virtual vci::OpenFailure LastOpenFailure(int32_t channel) = 0;
    virtual void CloseDevice(int32_t channel) = 0;
    // True when the port took every byte.
    virtual bool WriteDevice(int32_t channel, std::span<const uint8_t> bytes) = 0;
    // Takes at once up to values.size() received bytes, one per value; returns how many.
    virtual uint32_t ReadDevice(int32_t channel, std::span<uint32_t> values) = 0;
    // Drops every received byte not taken yet.
    virtual void ClearBuffer(int32_t channel) = 0;
    // True as soon as `count` received bytes wait; false after timeoutMs, or once no more can come.
    virtual bool WaitReceived(int32_t channel, uint32_t count, uint32_t timeoutMs) = 0;
    // True once every byte written has left the port; false when some still wait at the write's
    // deadline, or the port is gone.
    virtual bool WaitSent(int32_t channel) = 0;
    // True once the open channel's port has gone away (an adapter pulled out).
    virtual bool PortLost(int32_t channel) = 0;
};

// The serial channel layer: channel/vci.h and channel/Channels.h.
ChannelLayer& RealChannelLayer();

}  // namespace veltrix::protocol
