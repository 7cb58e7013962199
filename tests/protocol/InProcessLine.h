// The simulated Veltrix-7A on a line inside the test's process, in place of the channel layer: no
// port, no reader thread. One channel has the device; what is written to it reaches the device at
// once, and its replies are there to take at once, whatever delay it asks for. A request's last
// byte takes `sendTime` to leave the port (WaitSent). Every call but PortLost is written down
// through `record`, as "write 243 bytes".
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "protocol/ChannelLayer.h"
#include "sim/DeviceModel.h"
#include "sim/RequestParser.h"

namespace veltrix::test {

class InProcessLine : public protocol::ChannelLayer {
  public:
    struct Options {
        int32_t channel;
        protocol::ParameterImage image = sim::FactoryImage();
        std::chrono::milliseconds sendTime{0};
        std::function<void(const std::string&)> record = [](const std::string&) {};
    };

    explicit InProcessLine(Options options)
        : options_(std::move(options)), device_(options_.image) {}

    const sim::DeviceModel& Device() const { return device_; }

    // As a port, the device's channel opens once until it is closed.
    bool OpenDevice(int32_t channel) override {
        const bool opens = channel == options_.channel && !open_;
        refusedLast_ = channel == options_.channel && !opens;
        open_ = open_ || opens;
        options_.record("open " + std::to_string(channel) + " -> " + (opens ? "1" : "0"));
        return opens;
    }
    // The device's channel fails only while it is open already; any other has no port.
    vci::OpenFailure LastOpenFailure(int32_t channel) override {
        if (channel != options_.channel) {
            return {vci::OpenStep::NoSuchEntry};
        }
        return {refusedLast_ ? vci::OpenStep::AlreadyOpenHere : vci::OpenStep::None};
    }
    void CloseDevice(int32_t channel) override {
        options_.record("close " + std::to_string(channel));
        open_ = open_ && channel != options_.channel;
    }
    bool WriteDevice(int32_t channel, std::span<const uint8_t> bytes) override {
        options_.record("write " + std::to_string(bytes.size()) + " bytes");
        if (!Reaches(channel)) {
            return false;
        }
        for (const sim::ParsedItem& item : parser_.Feed(bytes)) {
            for (const sim::Transmission& sent : device_.Handle(item).transmissions) {
                received_.insert(received_.end(), sent.bytes.begin(), sent.bytes.end());
            }
        }
        return true;
    }
    uint32_t ReadDevice(int32_t channel, std::span<uint32_t> values) override {
        const size_t taken = Reaches(channel) ? std::min(values.size(), received_.size()) : 0;
        std::copy_n(received_.begin(), taken, values.begin());
        received_.erase(received_.begin(), received_.begin() + static_cast<ptrdiff_t>(taken));
        options_.record("take " + std::to_string(taken) + " bytes");
        return static_cast<uint32_t>(taken);
    }
    void ClearBuffer(int32_t /*channel*/) override {
        options_.record("clear");
        received_.clear();
    }
    bool WaitReceived(int32_t channel, uint32_t count, uint32_t /*timeoutMs*/) override {
        options_.record("wait for " + std::to_string(count) + " bytes");
        return Reaches(channel) && received_.size() >= count;
    }
    bool WaitSent(int32_t channel) override {
        std::this_thread::sleep_for(options_.sendTime);
        options_.record("last byte sent");
        return Reaches(channel);
    }
    bool PortLost(int32_t /*channel*/) override { return false; }

  private:
    bool Reaches(int32_t channel) const { return open_ && channel == options_.channel; }

    Options options_;
    sim::DeviceModel device_;
    sim::RequestParser parser_;
    std::deque<uint8_t> received_;
    bool open_ = false;
    bool refusedLast_ = false;
};

}  // namespace veltrix::test
