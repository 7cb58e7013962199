// COM numbers name Windows devices, the line changes exactly its four settings, and a failed
// open's reason carries Windows' own error text.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "channel/Channels.h"
#include "channel/PortNames.h"
#include "channel/SerialPort.h"
#include "channel/vci.h"

namespace vci {
namespace {

TEST(PortNamesTest, EveryComNumberIsADeviceName) {
    // Single and double digits alike get the \\.\COM prefix, while -1 and VCI_CHANNEL_COUNT get an
    // empty path.
    for (const int32_t channel : {0, 1, 9, 10, 12, 23}) {
        EXPECT_EQ(PortPathOf(channel), "\\\\.\\COM" + std::to_string(channel));
    }
    EXPECT_EQ(PortPathOf(-1), "");
    EXPECT_EQ(PortPathOf(VCI_CHANNEL_COUNT), "");
}

TEST(PortNamesTest, PathThatDoesNotFitIsRefused) {
    // "\\.\COM1" is 8 characters plus its terminator, exactly 9 bytes, so it fits; "\\.\COM12"
    // needs 10 and is refused.
    char path[9];
    EXPECT_TRUE(PortPathFor("COM1", path, sizeof path));
    EXPECT_STREQ(path, "\\\\.\\COM1");
    EXPECT_FALSE(PortPathFor("COM12", path, sizeof path));
}

TEST(LineFormatTest, ChangesExactlyBaudRateByteSizeParityAndStopBits) {
    DCB before;
    // Every byte, padding and bit-fields included, starts at one fill pattern, and the four
    // settings start unlike their targets, so memcmp shows any other change.
    std::memset(&before, 0xA5, sizeof before);
    before.DCBlength = sizeof before;
    before.BaudRate = CBR_9600;
    before.ByteSize = 7;
    before.Parity = EVENPARITY;
    before.StopBits = TWOSTOPBITS;

    DCB after = before;
    SetFixedLineFormat(after);

    EXPECT_EQ(after.BaudRate, static_cast<DWORD>(CBR_115200));
    EXPECT_EQ(after.ByteSize, 8);
    EXPECT_EQ(after.Parity, NOPARITY);
    EXPECT_EQ(after.StopBits, ONESTOPBIT);
    // The four changed settings are copied back before the whole structure is compared.
    after.BaudRate = before.BaudRate;
    after.ByteSize = before.ByteSize;
    after.Parity = before.Parity;
    after.StopBits = before.StopBits;
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0)
        << "flow control, handshake lines and special characters stay as they were";
}

TEST(OpenFailureTest, SpellsWindowsErrorsInOneLine) {
    const std::pair<OpenFailure, std::string> cases[] = {
        {{OpenStep::NoSuchEntry, ERROR_FILE_NOT_FOUND}, "no such port: "},
        {{OpenStep::HeldByAnotherProgram, ERROR_ACCESS_DENIED}, "held by another program: "},
        {{OpenStep::Open, 0x7FFFFFF0}, "cannot open the device: "},
    };
    for (const auto& [failure, start] : cases) {
        char text[256];
        const std::string spelled = SpellOpenFailure(failure, text);
        // rfind at position 0 tests for a prefix: it returns 0 only when the text starts with it.
        EXPECT_EQ(spelled.rfind(start, 0), 0u) << spelled;
        EXPECT_GT(spelled.size(), start.size()) << "the system's text follows";
        // The system's text must end up on one line without a closing period: no carriage return,
        // no line feed and no trailing dot.
        EXPECT_EQ(spelled.find_first_of("\r\n"), std::string::npos) << spelled;
        EXPECT_NE(spelled.back(), '.') << spelled;
    }
}

}  // namespace
}  // namespace vci
