/*
 * Gives each slot the path to watch: its device path, else its channel's port path.
 */
#include "station/SlotPort.h"

#include "channel/Channels.h"

namespace veltrix::station {

std::string EntryOf(const SlotPort& port) {
    return port.devicePath.empty() ? vci::PortPathOf(port.channel) : port.devicePath;
}

}  // namespace veltrix::station
