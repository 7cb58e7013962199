// Who a device is: the identity it reports in its image, which no write changes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "protocol/ParameterImage.h"

namespace veltrix::settings {

// The model this tool configures; the image does not name it.
inline constexpr char MODEL_NAME[] = "Veltrix-7A";

struct DeviceIdentity {
    uint16_t vendorId = 0;
    uint16_t productType = 0;
    uint16_t hardwareVersion = 0;
    uint16_t firmwareVersion = 0;
    std::array<uint8_t, 4> serialNumber{};

    bool operator==(const DeviceIdentity&) const = default;
};

DeviceIdentity LoadIdentity(const protocol::ParameterImage& image);

// The serial number's bytes in image order, two upper-case hexadecimal digits each, joined by "-":
// "24-07-1A-03".
std::string SerialNumberText(const DeviceIdentity& identity);

}  // namespace veltrix::settings
