// What in-process callers (a command-line tool, a window) get beyond the six exported functions.
// None of this is exported from libveltrix-vci.so.
#pragma once

#include <cstdint>

#include "channel/OpenFailure.h"

namespace vci {

// Why the channel's last open failed; step None when it succeeded or none was tried, and
// BadChannelNumber for a number outside 0 to 23.
OpenFailure LastOpenFailure(int32_t channel);

}  // namespace vci
