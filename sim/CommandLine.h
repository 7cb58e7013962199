// The options of the veltrix-sim program.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "sim/SimulatedDevice.h"

namespace veltrix::sim {

struct CommandLine {
    SimulatedDevice::Options device;
    // The port is linked this long after the start, as a unit plugged in later.
    uint32_t appearAfterMs = 0;
    // Once linked, the port goes this long after, as a unit unplugged, and the program ends; 0:
    // it stays until a signal.
    uint32_t vanishAfterMs = 0;
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// Throws std::invalid_argument with a message for the user.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

std::string Usage();

}  // namespace veltrix::sim
