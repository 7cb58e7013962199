// A simulated device on a paced line, linked as COM<channel> in a private port directory, with
// the channel open and a caller without a window to run transactions with; the channel closes at
// the end.
#pragma once

#include <cstdint>

#include "bench/support/BareView.h"
#include "bench/support/OpenChannel.h"
#include "sim/SimulatedDevice.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::bench {

class PacedDevice {
  public:
    explicit PacedDevice(int32_t channel)
        : channel_(channel),
          device_({.comNumber = channel, .portDir = ports_.Path(), .paced = true}),
          view_(channel) {
        OpenChannel(channel);
    }
    ~PacedDevice() { VCI_CloseDevice(channel_); }
    PacedDevice(const PacedDevice&) = delete;
    PacedDevice& operator=(const PacedDevice&) = delete;

    const sim::SimulatedDevice& Device() const { return device_; }
    BareView& View() { return view_; }

  private:
    int32_t channel_;
    test::PortDirectory ports_;
    sim::SimulatedDevice device_;
    BareView view_;
};

}  // namespace veltrix::bench
