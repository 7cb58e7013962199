// A simulated unit that is plugged into its slot (COM<n> of a port directory) and unplugged
// again, as a technician does on a production line: unplugged, its link goes and its line hangs
// up, as a USB adapter's device node goes; plugged again, it holds what it stored before.
#pragma once

#include <memory>
#include <mutex>

#include "sim/SimulatedDevice.h"

namespace veltrix::sim {

class PluggableDevice {
  public:
    // Not plugged in yet.
    explicit PluggableDevice(SimulatedDevice::Options options);

    // Links its port and starts answering, with the image it held when it was unplugged.
    void Plug();
    void Unplug();
    bool Plugged() const;

    // Take effect at the next plug, and at once when plugged in.
    void SetFaults(const Faults& faults);
    // What it holds now.
    protocol::ParameterImage Image() const;
    // What it received since it was last plugged in.
    std::vector<ParsedItem> Received() const;

    // The link and the pty behind it while plugged in; empty otherwise.
    std::string LinkPath() const;
    std::string PortPath() const;

  private:
    mutable std::mutex mutex_;
    SimulatedDevice::Options options_;
    std::unique_ptr<SimulatedDevice> device_;
};

}  // namespace veltrix::sim
