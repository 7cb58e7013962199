// A failed open's reason as one line for a trace.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "channel/OpenFailure.h"

namespace vci {
namespace {

// Each failure is written as its step, then holder details in parentheses when there are any, then
// ": " and the error's text only when the error is non-zero.
TEST(OpenFailureTest, SpellsTheStepTheHolderAndTheError) {
    const std::pair<OpenFailure, std::string> cases[] = {
        {{}, "no failure"},
        {{OpenStep::NoSuchEntry, ENOENT}, "no such port: No such file or directory"},
        {{OpenStep::NotASerialPort}, "not a serial port"},
        {{OpenStep::HeldByAnotherProgram, 0, {HoldSign::OpenDescriptor, 42, "minicom"}},
         "held by another program (open descriptor, pid 42, minicom)"},
        {{OpenStep::HeldByAnotherProgram, EWOULDBLOCK, {HoldSign::Lock}},
         "held by another program (locked): Resource temporarily unavailable"},
        {{OpenStep::HeldByAnotherProgram, 0, {HoldSign::UucpLockFile, 7}},
         "held by another program (UUCP lock file, pid 7)"},
        {{OpenStep::WriteLineSettings, EIO}, "cannot set the line settings: Input/output error"},
    };
    for (const auto& [failure, expected] : cases) {
        char text[128];
        // A 128-byte buffer is enough for the longest expected line here.
        EXPECT_EQ(std::string(SpellOpenFailure(failure, text)), expected);
    }
}

TEST(OpenFailureTest, CutsTheLineToTheBufferAndAlwaysTerminatesIt) {
    // A command name fills its whole field, without a terminator of its own.
    const OpenFailure failure{
        OpenStep::HeldByAnotherProgram,
        EACCES,
        {HoldSign::OpenDescriptor,
         1234,
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'}}};
    char whole[256];
    const std::string full = SpellOpenFailure(failure, whole);
    EXPECT_NE(full.find("abcdefghijklmnop)"), std::string::npos) << full;
    // For each size, the output is the first size - 1 characters of the full line plus a
    // terminator. With size 1 it is empty, and the byte at cut[size] still holds the 'X' it was
    // filled with.
    for (size_t size : {1u, 5u, 30u, 60u}) {
        char cut[64];
        std::fill(std::begin(cut), std::end(cut), 'X');
        EXPECT_EQ(std::string(SpellOpenFailure(failure, {cut, size})), full.substr(0, size - 1));
        EXPECT_EQ(cut[size], 'X') << "nothing written beyond the buffer";
    }
}

}  // namespace
}  // namespace vci
