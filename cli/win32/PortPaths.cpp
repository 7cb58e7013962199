#include "cli/PortPaths.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

#include "cli/PortArguments.h"

namespace veltrix::cli {

namespace {

// Windows opens ports by their names in the device namespace; a plain "COM12" is a COM number.
constexpr char DEVICE_NAMESPACE[] = "\\\\.\\";

}  // namespace

bool IsWrittenAsPath(const std::string& text) {
    return text.find_first_of("\\/") != std::string::npos;
}

bool IsPortDevice(const std::string& path) {
    return path.size() > sizeof DEVICE_NAMESPACE - 1 && path.starts_with(DEVICE_NAMESPACE);
}

std::optional<std::string> DeviceKey(const std::string& path) {
    if (!IsPortDevice(path)) {
        return std::nullopt;
    }
    // Device names are case-insensitive: \\.\com12 is \\.\COM12.
    std::string key = path;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return key;
}

bool PortIsPresent(int32_t channel) {
    // A file system look at \\.\COM<n> finds nothing; the name of the port's device does.
    char device[MAX_PATH];
    return ::QueryDosDeviceA(ComName(channel).c_str(), device, sizeof device) != 0;
}

}  // namespace veltrix::cli
