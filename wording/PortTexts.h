// Why a port did not open, as both front ends say it: "held by minicom (pid 4242)", "no such
// port", "not a serial port".
#pragma once

#include <string>

#include "channel/OpenFailure.h"

namespace veltrix::wording {

std::string OpenFailureText(const vci::OpenFailure& failure);

}  // namespace veltrix::wording
