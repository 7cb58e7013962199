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

OpenFailure HeldBy(int32_t pid, const char* command) {
    OpenFailure failure{OpenStep::HeldByAnotherProgram, 0, {HoldSign::OpenDescriptor, pid}};
    std::strncpy(failure.holder.command, command, sizeof failure.holder.command - 1);
    return failure;
}

TEST(PortTextsTest, EachReasonIsSaidPlainly) {
    // A failed open's error in the system's own words: errno's, or on Windows its error code's.
    constexpr int kRefused = 5;
    char systemText[256];
    const std::pair<OpenFailure, std::string> cases[] = {
        {{OpenStep::NoSuchEntry, ENOENT}, "no such port"},
        {{OpenStep::NotASerialPort}, "not a serial port"},
        {HeldBy(4242, "minicom"), "held by minicom (pid 4242)"},
        {HeldBy(4242, ""), "held by a program (pid 4242)"},
        {{OpenStep::HeldByAnotherProgram, EBUSY, {HoldSign::ExclusiveFlag}},
         "held by another program"},
        {{OpenStep::AlreadyOpenHere}, "already open in this program"},
        {{OpenStep::Open, kRefused},
         "cannot open it (" + std::string(vci::SystemErrorText(kRefused, systemText)) + ")"},
    };
    for (const auto& [failure, text] : cases) {
        EXPECT_EQ(OpenFailureText(failure), text);
    }
}

}  // namespace
}  // namespace veltrix::wording
