// What the user names as PORT: "COM3", "3", or a device path such as /dev/ttyUSB0 or a
// /dev/serial/by-id/... name; on Windows also a device name such as \\.\COM12.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace veltrix::cli {

struct PortTarget {
    std::string label;  // how it is shown: "COM3", or the path as given
    // The COM number; for a path that no COM number leads to, a channel no other target uses,
    // and none when all are taken.
    std::optional<int32_t> channel{};
    std::string devicePath{};  // for a path: the path, which is what opens
};

// Nothing when the text is neither a COM number from 0 to 23 nor a path.
std::optional<PortTarget> ParsePort(const std::string& text);

// True for text that names a port rather than a file: "COM3", "3", or a character device.
bool NamesAPort(const std::string& text);

// The targets in the order given, each device once: a second name of the same port (COM3 and
// 3, a by-id link and the device it points at) is dropped. A text that names no port is
// returned instead.
std::variant<std::vector<PortTarget>, std::string> TargetsOf(const std::vector<std::string>& texts);

// COM0 to COM23 as targets.
std::vector<PortTarget> ChannelTargets(const std::vector<int32_t>& channels);

std::string ComName(int32_t channel);

// Where the target's port is looked for: the path given, or its COM number's entry.
std::string PathOf(const PortTarget& target);

}  // namespace veltrix::cli
