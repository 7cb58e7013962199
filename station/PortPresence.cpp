/*
 * Decides whether a slot's entry resolves by calling stat on it. It resolves the entry to its
 * canonical device, and finds the /dev/serial/by-path link that resolves to that same device by
 * scanning that directory.
 */
#include "station/PortPresence.h"

#include <sys/stat.h>

#include <filesystem>

namespace veltrix::station {

namespace {

constexpr char BY_PATH[] = "/dev/serial/by-path";

}  // namespace

bool PortPresent(const std::string& entry) {
    struct stat status {};
    return !entry.empty() && ::stat(entry.c_str(), &status) == 0;
}

std::string DeviceBehind(const std::string& entry) {
    std::error_code error;
    const std::filesystem::path device = std::filesystem::canonical(entry, error);
    // A canonical error, such as a dangling link, gives an empty string.
    return error ? std::string() : device.string();
}

std::string PhysicalPathOf(const std::string& device) {
    std::error_code error;
    // If by-path is missing, the error form yields an empty iteration and the result is empty.
    for (const auto& link : std::filesystem::directory_iterator(BY_PATH, error)) {
        if (DeviceBehind(link.path().string()) == device) {
            return link.path().string();
        }
    }
    return {};
}

}  // namespace veltrix::station
