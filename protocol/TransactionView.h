// What the transactions need of their caller: the channel to talk to and the layer that reaches
// it, and to be told when they wait for the device, a time in which nothing else is to be started
// on that channel.
#pragma once

#include <cstdint>
#include <span>

#include "protocol/ChannelLayer.h"

namespace veltrix::protocol {

// What a transaction waits for while it is busy.
enum class DeviceWait {
    Reply,    // the image that answers a read request
    Storing,  // the device storing a written image
};

class TransactionView {
  public:
    virtual ~TransactionView() = default;
    virtual int32_t CommIndex() const = 0;  // the channel the caller holds open
    // What reaches that channel: the serial ports, unless the caller puts another layer there.
    virtual ChannelLayer& Layer() { return RealChannelLayer(); }
    virtual void BusyStarted(DeviceWait wait) = 0;
    virtual void BusyEnded() = 0;
    // Every request as it went out, and every reply as it was taken (possibly short): for a caller
    // that traces the line.
    virtual void RequestSent(std::span<const uint8_t> /*request*/) {}
    virtual void ReplyTaken(std::span<const uint8_t> /*reply*/) {}
};

}  // namespace veltrix::protocol
