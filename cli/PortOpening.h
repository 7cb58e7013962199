// Opening a target's port: a COM number by its name, a device path on the channel it was given.
#pragma once

#include <cstdint>
#include <variant>

#include "channel/OpenFailure.h"
#include "cli/PortArguments.h"

namespace veltrix::cli {

// The channel, open, or why it did not open. The caller closes it with VCI_CloseDevice.
std::variant<int32_t, vci::OpenFailure> OpenPort(const PortTarget& target);

}  // namespace veltrix::cli
