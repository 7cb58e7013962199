// PORT as users write it, and the same port named twice.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/PortArguments.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::cli {
namespace {

// COM in any case, a bare number or an absolute path; only a path has no channel, and the label is
// the path itself.
TEST(PortArgumentsTest, ComNamesNumbersAndPaths) {
    const struct {
        const char* text;
        std::optional<int32_t> channel;
        const char* label;
    } cases[] = {
        {"COM3", 3, "COM3"},
        {"com3", 3, "COM3"},
        {"Com3", 3, "COM3"},
        {"3", 3, "COM3"},
        {"0", 0, "COM0"},
        {"COM23", 23, "COM23"},
        {"/dev/ttyUSB0", std::nullopt, "/dev/ttyUSB0"},
    };
    for (const auto& each : cases) {
        const std::optional<PortTarget> target = ParsePort(each.text);
        ASSERT_TRUE(target) << each.text;
        EXPECT_EQ(target->channel, each.channel) << each.text;
        EXPECT_EQ(target->label, each.label) << each.text;
    }
    // COM numbers stop at 23; a name without a slash, an empty string and a number too big to
    // parse are refused.
    for (const char* wrong : {"COM24", "24", "-1", "COM", "COM3x", "ttyUSB0", "", "99999999999"}) {
        EXPECT_FALSE(ParsePort(wrong)) << wrong;
    }
}

TEST(PortArgumentsTest, EachPortOnceWhateverItIsCalled) {
    test::PortDirectory ports;
    // A pseudo-terminal linked as COM4, with a second link to it under another name.
    const sim::PseudoTerminal& com4 = ports.AddPort(4);
    const std::string link = ports.Path() + "/by-id-link";
    std::filesystem::create_symlink(com4.PortPath(), link);

    // The number, the device path, the extra link and COM4 all name one port, and 2 repeats COM2:
    // two targets, in order of first naming.
    const auto targets = TargetsOf({"4", com4.PortPath(), "COM2", link, "COM4", "2"});
    ASSERT_TRUE(std::holds_alternative<std::vector<PortTarget>>(targets));
    const auto& list = std::get<std::vector<PortTarget>>(targets);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].label, "COM4");
    EXPECT_EQ(list[1].label, "COM2");

    const auto byPath = std::get<std::vector<PortTarget>>(TargetsOf({link}));
    // A link to COM4's device resolves to channel 4.
    EXPECT_EQ(byPath.at(0).channel, 4) << "a link to the port's device is that COM port";

    // An argument that names no port is returned as the text to report.
    EXPECT_EQ(std::get<std::string>(TargetsOf({"COM1", "printer"})), "printer");
}

TEST(PortArgumentsTest, APortTellsItselfFromAFile) {
    // COM names and numbers name ports without touching the file system.
    EXPECT_TRUE(NamesAPort("COM3"));
    EXPECT_TRUE(NamesAPort("7"));
    // A character device names a port; a regular file or a name that does not exist does not.
    EXPECT_TRUE(NamesAPort("/dev/null")) << "a character device";
    EXPECT_FALSE(NamesAPort("/etc/hostname"));
    EXPECT_FALSE(NamesAPort("settings.json"));
}

}  // namespace
}  // namespace veltrix::cli
