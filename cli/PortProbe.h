// Which COM ports open now: all 24 tried at once, each closed again at once.
#pragma once

#include <cstdint>
#include <vector>

namespace veltrix::cli {

// In ascending order.
std::vector<int32_t> PortsThatOpen();

}  // namespace veltrix::cli
