// What the system knows of a port, found without opening it: which adapter is which.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vci {

// The USB device a port belongs to, as sysfs has it; a value is empty where sysfs has none.
// The texts are the device's own bytes: they may hold anything.
struct UsbAdapter {
    std::string manufacturer{};
    std::string product{};
    std::string serial{};
    std::string vendorId{};   // "0403"
    std::string productId{};  // "6001"
};

struct PortDescription {
    std::string entry{};                // the path looked at: COM<n>'s entry, or a device path
    std::string device{};               // the entry with its links followed; empty: leads nowhere
    std::vector<std::string> byId{};    // the /dev/serial/by-id names that lead to the device
    std::vector<std::string> byPath{};  // the /dev/serial/by-path names
    std::optional<UsbAdapter> usb{};    // none for a pty, a built-in port, or without sysfs
};

// Where the system shows its devices; tests put trees of their own in their place.
struct DeviceTree {
    std::filesystem::path sys = "/sys";
    std::filesystem::path serialLinks = "/dev/serial";
};

// Opens no device node and waits for nothing: a stat, a few links read, a few sysfs attributes.
PortDescription DescribePort(const std::string& entry, const DeviceTree& tree = {});

// Who may open the node that a path leads to. Names are the user and group databases', or the
// number where they have none.
struct NodeAccess {
    std::string device{};  // the path with its links followed
    std::string owner{};
    std::string group{};
    unsigned mode = 0;          // the permission bits
    bool groupMayOpen = false;  // the group may read and write it
};

// Nothing when the path leads nowhere, or on a system without owners and groups of devices.
std::optional<NodeAccess> AccessOf(const std::string& path);

}  // namespace vci
