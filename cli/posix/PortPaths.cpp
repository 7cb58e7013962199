/*
 * Works out, on POSIX, whether a port argument is a path and whether it names a character device.
 * Each device is keyed by its device number, so two paths to one device give the same key.
 */
#include "cli/PortPaths.h"

#include <sys/stat.h>

#include <filesystem>

#include "channel/Channels.h"

namespace veltrix::cli {

bool IsWrittenAsPath(const std::string& text) {
    return text.find('/') != std::string::npos;
}

bool IsPortDevice(const std::string& path) {
    return DeviceKey(path).has_value();
}

std::optional<std::string> DeviceKey(const std::string& path) {
    struct stat status {};
    // Empty, missing or non-character paths give no key.
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) {
        return std::nullopt;
    }
    return std::to_string(status.st_rdev);
}

bool PortIsPresent(int32_t channel) {
    std::error_code unreachable;
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    return std::filesystem::exists(vci::PortPathOf(channel), unreachable);
}

}  // namespace veltrix::cli
