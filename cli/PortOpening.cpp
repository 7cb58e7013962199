/*
 * Opens a target's channel. A COM target opens by its number through VCI_OpenDevice, and a path
 * target binds its path to the channel it was assigned. If either fails, the library's last
 * failure on that channel is returned.
 */
#include "cli/PortOpening.h"

#include "channel/Channels.h"
#include "channel/vci.h"

namespace veltrix::cli {

std::variant<int32_t, vci::OpenFailure> OpenPort(const PortTarget& target) {
    if (!target.channel) {
        // A path target left without a channel, because all were taken, cannot open.
        return vci::OpenFailure{vci::OpenStep::BadChannelNumber};
    }
    const int32_t channel = *target.channel;
    const bool opened = target.devicePath.empty() ? VCI_OpenDevice(channel) == 1
                                                  : vci::OpenDeviceAt(channel, target.devicePath);
    if (!opened) {
        return vci::LastOpenFailure(channel);
    }
    return channel;
}

}  // namespace veltrix::cli
