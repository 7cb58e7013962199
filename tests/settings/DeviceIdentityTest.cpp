// The device's identity, as its image holds it.
#include <gtest/gtest.h>

#include "settings/DeviceIdentity.h"

namespace veltrix::settings {
namespace {

using protocol::ParameterImage;

TEST(DeviceIdentityTest, EachWordIsReadMostSignificantByteFirst) {
    ParameterImage image;
    // Image bytes 1 to 14: pairs form words high byte first, so 0x1A, 0x2B gives 0x1A2B and 0x01,
    // 0x02 gives 258; the last four are the serial number.
    const uint8_t identity[] = {0x1A, 0x2B, 0x01, 0x00, 0xEE, 0xEE, 0x01,
                                0x02, 0xFF, 0xFF, 0x01, 0x23, 0xAB, 0xCD};
    for (size_t offset = 1; offset <= sizeof identity; ++offset) {
        image[offset] = identity[offset - 1];
    }
    const DeviceIdentity loaded = LoadIdentity(image);
    EXPECT_EQ(loaded, (DeviceIdentity{0x1A2B, 0x0100, 258, 65535, {0x01, 0x23, 0xAB, 0xCD}}));
    EXPECT_EQ(SerialNumberText(loaded), "01-23-AB-CD");
}

TEST(DeviceIdentityTest, AnAllZeroSerialNumberKeepsEveryDigit) {
    // Zero bytes print as 00, so the text keeps its fixed shape.
    EXPECT_EQ(SerialNumberText(LoadIdentity(ParameterImage{})), "00-00-00-00");
}

}  // namespace
}  // namespace veltrix::settings
