// PORT as users write it on Windows: COM names and numbers, and device names such as \\.\COM12.
#include <gtest/gtest.h>

#include "cli/PortArguments.h"

namespace veltrix::cli {
namespace {

// All four spellings of port 12 collapse into one target. The label keeps the first spelling
// given: "COM12" for 12, but "\\.\COM3" for 3, since the device name came before "3".
TEST(WindowsPortArgumentsTest, DeviceNamesAreTheirComNumbers) {
    const auto targets =
        TargetsOf({"COM12", "\\\\.\\COM12", "\\\\.\\com12", "12", "\\\\.\\COM3", "3"});
    ASSERT_TRUE(std::holds_alternative<std::vector<PortTarget>>(targets));
    const auto& list = std::get<std::vector<PortTarget>>(targets);
    ASSERT_EQ(list.size(), 2u) << "each port once, whatever it is called";
    EXPECT_EQ(list[0].label, "COM12");
    EXPECT_EQ(list[0].channel, 12);
    EXPECT_EQ(list[1].label, "\\\\.\\COM3");
    EXPECT_EQ(list[1].channel, 3);
    EXPECT_EQ(list[1].devicePath, "\\\\.\\COM3");
}

// \\.\COM40 keeps its device path for opening, while its channel is 22 because COM23 already holds
// 23.
TEST(WindowsPortArgumentsTest, OtherDeviceNamesOpenOnAChannelOfTheirOwn) {
    const auto list = std::get<std::vector<PortTarget>>(TargetsOf({"COM23", "\\\\.\\COM40"}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].devicePath, "\\\\.\\COM40");
    EXPECT_EQ(list[1].channel, 22) << "the highest channel that no other target uses";
}

TEST(WindowsPortArgumentsTest, APortTellsItselfFromAFile) {
    for (const char* port : {"COM3", "com3", "7", "\\\\.\\COM3"}) {
        EXPECT_TRUE(NamesAPort(port)) << port;
    }
    for (const char* file :
         {"settings.json", "C:\\settings\\device.json", "COM3.json", "\\\\.\\"}) {
        EXPECT_FALSE(NamesAPort(file)) << file;
    }
    // ParsePort rejects a plain word but accepts anything written as a path.
    EXPECT_FALSE(ParsePort("printer"));
    EXPECT_TRUE(ParsePort("C:\\ports\\device")) << "written as a path: opened as one";
}

}  // namespace
}  // namespace veltrix::cli
