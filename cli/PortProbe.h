// Which COM ports open now: all 24 tried at once, each closed again at once. And which are there
// at all, for callers that must not open anything.
#pragma once

#include <cstdint>
#include <vector>

namespace veltrix::cli {

// In ascending order.
std::vector<int32_t> PortsThatOpen();

// The COM numbers whose entry leads to something (PortIsPresent), in ascending order.
// Nothing is opened: an open costs a port's close its 200 ms and can disturb the line.
std::vector<int32_t> PortsPresent();

}  // namespace veltrix::cli
