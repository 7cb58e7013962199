// Why a port did not open, as the command line and the window both say it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "channel/SystemError.h"
#include "wording/PortTexts.h"

namespace veltrix::wording {
namespace {

using vci::HoldSign;
using vci::OpenFailure;
using vci::OpenStep;

// A failure of the held-by-another-program kind whose holder is known by an open descriptor and a
// pid. strncpy copies at most the array's size less one, so a long command is cut short.
OpenFailure HeldBy(int32_t pid, const char* command) {
    OpenFailure failure{OpenStep::HeldByAnotherProgram, 0, {HoldSign::OpenDescriptor, pid}};
    std::strncpy(failure.holder.command, command, sizeof failure.holder.command - 1);
    return failure;
}

// The expected text comes from the same SystemErrorText that the code under test uses, so the test
// holds for any platform's wording.
std::string SystemText(int error) {
    char text[256];
    return vci::SystemErrorText(error, text);
}

TEST(PortTextsTest, EachReasonIsSaidPlainly) {
    // A failed open's error in the system's own words: errno's, or on Windows its error code's.
    constexpr int kRefused = 5;
    // With a pid but no command the holder is "a program". The exclusive-flag sign carries no pid
    // and gives only "held by another program".
    const std::pair<OpenFailure, std::string> cases[] = {
        {{OpenStep::NotASerialPort}, "not a serial port"},
        {HeldBy(4242, "minicom"), "held by minicom (pid 4242)"},
        {HeldBy(4242, ""), "held by a program (pid 4242)"},
        {{OpenStep::HeldByAnotherProgram, EBUSY, {HoldSign::ExclusiveFlag}},
         "held by another program"},
        {{OpenStep::AlreadyOpenHere}, "already open in this program"},
        {{OpenStep::Open, kRefused}, "cannot open it (" + SystemText(kRefused) + ")"},
    };
    for (const auto& [failure, text] : cases) {
        // Each case gets the same path, and none of these texts shows it: only a missing port
        // names where it looked.
        EXPECT_EQ(OpenFailureText(failure, "/dev/ttyUSB3"), text);
    }
}

TEST(PortTextsTest, NoSuchPortNamesThePathLookedFor) {
    const OpenFailure missing{OpenStep::NoSuchEntry, ENOENT};
    EXPECT_EQ(OpenFailureText(missing, "/dev/ttyUSB3"), "no such port (nothing at /dev/ttyUSB3)");
    // Control bytes in the path are written as hex escapes, as PrintableText writes them.
    EXPECT_EQ(OpenFailureText(missing, "/tmp/p\n\x1b[2J/COM3"),
              "no such port (nothing at /tmp/p\\x0A\\x1B[2J/COM3)")
        << "a path of any bytes cannot break the line or steer the terminal";
    // With an empty path the parenthesis is left out whole.
    EXPECT_EQ(OpenFailureText(missing, ""), "no such port");
}

}  // namespace
}  // namespace veltrix::wording
