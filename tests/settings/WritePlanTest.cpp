// What a write of a file comes to on a device: the target, the changes by setting, the bytes no
// setting carries that it rewrites, and whether the device needs it at all.
#include <gtest/gtest.h>

#include "settings/ImageMapping.h"
#include "settings/WritePlan.h"
#include "tests/settings/ExampleSettings.h"

namespace veltrix::settings {
namespace {

TEST(WritePlanTest, ADeviceThatHoldsTheFileNeedsNoWrite) {
    const protocol::ParameterImage held = BuildImage(test::ChangedSettings());
    const WritePlan plan = PlanWrite(AllOf(test::ChangedSettings()), held);
    EXPECT_FALSE(plan.differs);
    EXPECT_TRUE(plan.changes.empty());
    EXPECT_TRUE(plan.bytesRewritten.empty());
}

TEST(WritePlanTest, AFileNamingOneSettingChangesThatOneOverWhatTheDeviceHolds) {
    NamedSettings one;
    one.settings.uartParity = UartParity::Odd;
    one.named = {"serial.parity"};
    protocol::ParameterImage held = BuildImage(test::ChangedSettings());
    held[15] = 0x7E;  // a reserved byte no setting carries
    const WritePlan plan = PlanWrite(one, held);
    EXPECT_TRUE(plan.differs);
    EXPECT_EQ(plan.changes, (std::vector<SettingDifference>{
                                {"serial.parity", std::string("even"), std::string("odd")}}));
    EXPECT_EQ(plan.bytesRewritten, (std::vector<ByteChange>{{15, 0x7E, 0x00}}));
    Settings expected = test::ChangedSettings();
    expected.uartParity = UartParity::Odd;
    EXPECT_EQ(plan.target, BuildImage(expected));
}

}  // namespace
}  // namespace veltrix::settings
