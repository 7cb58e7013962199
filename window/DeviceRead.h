// The image of the last successful read of a device, and the channel it came from.
#pragma once

#include <cstdint>

#include "protocol/ParameterImage.h"

namespace window {

struct DeviceRead {
    veltrix::protocol::ParameterImage image;
    int32_t channel;
};

}  // namespace window
