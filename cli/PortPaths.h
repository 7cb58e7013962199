// What a device path is on this system, for PORT arguments: on POSIX a character device, told
// apart from others by its device number; on Windows a name in the device namespace (\\.\COM12).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veltrix::cli {

// True when a PORT argument is written as a path, whatever it leads to.
bool IsWrittenAsPath(const std::string& text);

// True when `path` is a port's device.
bool IsPortDevice(const std::string& path);

// The same for two paths of the same device; nothing when the path leads to no port's device.
std::optional<std::string> DeviceKey(const std::string& path);

// True when the COM number's entry leads to something, found without opening it: a stat, links
// followed; on Windows, the system's name for the port.
bool PortIsPresent(int32_t channel);

}  // namespace veltrix::cli
