#include "cli/PortPaths.h"

#include <algorithm>
#include <cctype>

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

}  // namespace veltrix::cli
