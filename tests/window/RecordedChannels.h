// The real channel layer, handed to the window in its place, with every open and close the window
// makes written down, oldest first, as "open 3 -> 1" and "close 3".
#pragma once

#include <string>
#include <vector>

#include "protocol/ChannelLayer.h"

namespace veltrix::test {

// Every call is passed on to real_, but only OpenDevice and CloseDevice also add a line to calls_.
// A test therefore sees the order of opens and closes and nothing of the reads, writes, waits or
// port checks.
class RecordedChannels : public protocol::ChannelLayer {
  public:
    // Returned by reference so a test can clear the record before the step it checks, as
    // RescanTest::Rescan does.
    std::vector<std::string>& Calls() { return calls_; }

    bool OpenDevice(int32_t channel) override {
        const bool opened = real_.OpenDevice(channel);
        // Written after the real call so the line can hold its result; a failed open of channel 3
        // reads "open 3 -> 0".
        calls_.push_back("open " + std::to_string(channel) + " -> " + (opened ? "1" : "0"));
        return opened;
    }
    vci::OpenFailure LastOpenFailure(int32_t channel) override {
        return real_.LastOpenFailure(channel);
    }
    void CloseDevice(int32_t channel) override {
        calls_.push_back("close " + std::to_string(channel));
        real_.CloseDevice(channel);
    }
    bool WriteDevice(int32_t channel, std::span<const uint8_t> bytes) override {
        return real_.WriteDevice(channel, bytes);
    }
    uint32_t ReadDevice(int32_t channel, std::span<uint32_t> values) override {
        return real_.ReadDevice(channel, values);
    }
    void ClearBuffer(int32_t channel) override { real_.ClearBuffer(channel); }
    bool WaitReceived(int32_t channel, uint32_t count, uint32_t timeoutMs) override {
        return real_.WaitReceived(channel, count, timeoutMs);
    }
    bool WaitSent(int32_t channel) override { return real_.WaitSent(channel); }
    bool PortLost(int32_t channel) override { return real_.PortLost(channel); }

  private:
    // A reference bound when the object is built; it cannot be pointed at another layer later.
    protocol::ChannelLayer& real_ = protocol::RealChannelLayer();
    std::vector<std::string> calls_;
};

}  // namespace veltrix::test
