// COM numbers resolve to device paths, and the line is put into its fixed, transparent format.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "channel/PortNames.h"
#include "channel/SerialPort.h"

namespace vci {
namespace {

std::string PathFor(const char* deviceName) {
    char path[256];
    return PortPathFor(deviceName, path, sizeof path) ? path : "<none>";
}

// An empty VELTRIX_PORT_DIR counts as unset: it must never put the ports in "/".
class DefaultTableTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // A null parameter unsets the variable and "" sets it empty; both must give the default
        // table.
        if (GetParam() == nullptr) {
            ::unsetenv("VELTRIX_PORT_DIR");
        } else {
            ::setenv("VELTRIX_PORT_DIR", GetParam(), 1);
        }
    }
    void TearDown() override { ::unsetenv("VELTRIX_PORT_DIR"); }
};

TEST_P(DefaultTableTest, CoversUsbAcmAndOnboardPorts) {
    // The blocks are COM0–7 to ttyUSB0–7, COM8–15 to ttyACM0–7 and COM16–23 to ttyS0–7, so COM15
    // is 15 - 8 = ttyACM7. Numbers past 23, missing or signed numbers, trailing characters and
    // other prefixes resolve to nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"COM0", "/dev/ttyUSB0"},  {"COM7", "/dev/ttyUSB7"}, {"COM8", "/dev/ttyACM0"},
        {"COM15", "/dev/ttyACM7"}, {"COM16", "/dev/ttyS0"},  {"COM23", "/dev/ttyS7"},
        {"COM24", "<none>"},       {"COM", "<none>"},        {"COM-1", "<none>"},
        {"COM3x", "<none>"},       {"LPT1", "<none>"},
    };
    for (const auto& [name, path] : cases) {
        EXPECT_EQ(PathFor(name), path) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(PortDirectory, DefaultTableTest,
                         ::testing::Values(static_cast<const char*>(nullptr), ""),
                         [](const auto& info) {
                             return std::string(info.param == nullptr ? "Unset" : "Empty");
                         });

TEST(PortNamesTest, PortDirectoryReplacesTheTableEntirely) {
    ::setenv("VELTRIX_PORT_DIR", "/run/ports", 1);
    EXPECT_EQ(PathFor("COM0"), "/run/ports/COM0");
    EXPECT_EQ(PathFor("COM12"), "/run/ports/COM12");
    // "/run/ports/COM12" needs 16 characters plus a terminator, 17 bytes, so a 12-byte buffer must
    // be refused.
    char tooSmall[12];
    EXPECT_FALSE(PortPathFor("COM12", tooSmall, sizeof tooSmall));
    ::unsetenv("VELTRIX_PORT_DIR");
}

TEST(LineFormatTest, SetsFixedFormatAndTransparencyKeepingHardwareFlowControl) {
    termios line{};
    // The line starts with many translating, parity and flow flags set, so the test shows which
    // ones are cleared and which are kept.
    line.c_iflag = ICRNL | IXON | IXOFF | IXANY | ISTRIP | INLCR | IGNCR | BRKINT | PARMRK | INPCK;
    line.c_oflag = OPOST | ONLCR;
    line.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    line.c_cflag = CS7 | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL;
    cfsetspeed(&line, B9600);

    SetFixedLineFormat(line);

    // The result is 115200 8N1 with the receiver on and modem lines ignored. RTS/CTS and hang-up
    // on close survive, all input processing is off, and VMIN and VTIME are 0, so a read returns
    // at once with whatever is there.
    EXPECT_EQ(cfgetispeed(&line), speed_t{B115200});
    EXPECT_EQ(cfgetospeed(&line), speed_t{B115200});
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t{CS8});
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(line.c_cflag & (CLOCAL | CREAD), tcflag_t{CLOCAL | CREAD});
    EXPECT_EQ(line.c_cflag & (CRTSCTS | HUPCL), tcflag_t{CRTSCTS | HUPCL});
    EXPECT_EQ(line.c_iflag, 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ECHOE | ISIG | IEXTEN), 0u);
    EXPECT_EQ(line.c_cc[VMIN], 0);
    EXPECT_EQ(line.c_cc[VTIME], 0);
}

}  // namespace
}  // namespace vci
