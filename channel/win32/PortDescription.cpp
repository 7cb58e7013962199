#include "channel/PortDescription.h"

namespace vci {

// Windows names its ports in the device namespace (\\.\COM3), with no links, sysfs or groups.
PortDescription DescribePort(const std::string& entry, const DeviceTree& /*tree*/) {
    return {.entry = entry, .device = entry};
}

std::optional<NodeAccess> AccessOf(const std::string& /*path*/) {
    return std::nullopt;
}

}  // namespace vci
