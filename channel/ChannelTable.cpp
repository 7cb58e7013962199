#include "channel/ChannelTable.h"

#include <type_traits>

namespace vci {

// Constant-initialised and trivially destructible: usable before main and never torn down.
constinit Channel ChannelTable[VCI_CHANNEL_COUNT];
static_assert(std::is_trivially_destructible_v<Channel>);

void ReleaseChannel(Channel& channel) {
    channel.portHandle.Close();
    channel.dataEvent.Destroy();
    channel.wakeEvent.Destroy();
}

}  // namespace vci
