// Why a port did not open, as both front ends say it: "held by minicom (pid 4242)", "no such
// port (nothing at /dev/ttyUSB3)", "permission denied: /dev/ttyUSB0 opens for group dialout".
#pragma once

#include <string>

#include "channel/OpenFailure.h"

namespace veltrix::wording {

// `path` is where the port was looked for (vci::PortPathOf, or the device path given); empty
// when not known. A port refused for its permissions is looked at again (a stat, no open) to say
// whose it is.
std::string OpenFailureText(const vci::OpenFailure& failure, const std::string& path);

}  // namespace veltrix::wording
