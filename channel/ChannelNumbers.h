// Which channel and sub-channel numbers name something.
#pragma once

#include <cstdint>

#include "channel/vci.h"

namespace vci {

inline bool IsChannel(int32_t channel) {
    return channel >= 0 && channel < VCI_CHANNEL_COUNT;
}
inline bool IsSubChannel(int32_t channel, uint32_t subChannel) {
    return IsChannel(channel) && subChannel == VCI_SUB_CHANNEL;
}

}  // namespace vci
