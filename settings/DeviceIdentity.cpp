/*
 * Reads a device's identity fields out of its parameter image, and renders the serial number as
 * text for use in file names and messages.
 */
#include "settings/DeviceIdentity.h"

#include <cstdio>

namespace veltrix::settings {

using namespace protocol;

DeviceIdentity LoadIdentity(const ParameterImage& image) {
    DeviceIdentity identity{image.Get(field::VendorID), image.Get(field::ProductType),
                            image.Get(field::HardwareVersion), image.Get(field::FirmwareVersion)};
    for (size_t i = 0; i < identity.serialNumber.size(); ++i) {
        identity.serialNumber[i] = image.Get(field::SerialNumber[i]);
    }
    return identity;
}

std::string SerialNumberText(const DeviceIdentity& identity) {
    std::string text;
    for (const uint8_t byte : identity.serialNumber) {
        char digits[3];
        // The buffer of three holds two hex digits and the terminator, so byte 0x1A gives "1A" and
        // byte 7 gives "07".
        std::snprintf(digits, sizeof digits, "%02X", byte);
        if (!text.empty()) {
            text += '-';
        }
        text += digits;
    }
    return text;
}

}  // namespace veltrix::settings
