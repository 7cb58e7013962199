// Whether a slot's port is there, found without opening it, and what it leads to.
#pragma once

#include <string>

namespace veltrix::station {

// True when the entry leads to something: a stat, links followed. A link left behind by a
// device that went leads nowhere.
bool PortPresent(const std::string& entry);

// The device the entry leads to, links followed; empty when it leads nowhere.
std::string DeviceBehind(const std::string& entry);

// The /dev/serial/by-path name of `device`, which names the physical socket; empty when none.
std::string PhysicalPathOf(const std::string& device);

}  // namespace veltrix::station
