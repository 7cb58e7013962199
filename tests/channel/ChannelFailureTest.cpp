// Bad arguments, opens that fail half-way, and ports that vanish while open.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <thread>

#include "channel/Channels.h"
#include "tests/channel/ChannelFixture.h"
#include "tests/support/ProcessResources.h"

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;
using ChannelFailureTest = ChannelFixture;

// Channel 0 is opened first, so the sub-channel and null-buffer refusals below happen on an open
// channel, not because it is closed.
TEST_F(ChannelFailureTest, NumbersOutsideTheTableAreRefusedByEveryOperation) {
    ports_.AddPort(0);
    ASSERT_EQ(VCI_OpenDevice(0), 1);
    uint32_t values[4];
    const uint8_t byte = 0;
    // 24 and 25 lie just past the table and the limits of int32_t test for overflow; each call
    // must return 0 and the open must record BadChannelNumber.
    for (int32_t channel : {-1, 24, 25, INT_MIN, INT_MAX}) {
        EXPECT_EQ(VCI_OpenDevice(channel), 0) << channel;
        EXPECT_EQ(vci::LastOpenFailure(channel).step, vci::OpenStep::BadChannelNumber);
        EXPECT_EQ(VCI_CloseDevice(channel), 0) << channel;
        EXPECT_EQ(_VCI_WriteDevice(channel, &byte, 1), 0) << channel;
        EXPECT_EQ(VCI_ReadDevice(channel, 0, values, 4, 0), 0u) << channel;
        EXPECT_EQ(VCI_GetReceiveNum(channel, 0), 0u) << channel;
        EXPECT_EQ(VCI_ClearBuffer(channel, 0), 0) << channel;
    }
    // Only sub-channel 0 exists; others, up to the top bit and UINT32_MAX, are refused by every
    // call that takes one.
    for (uint32_t subChannel : {1u, 2u, 0x80000000u, UINT32_MAX}) {
        EXPECT_EQ(VCI_ReadDevice(0, subChannel, values, 4, 0), 0u) << subChannel;
        EXPECT_EQ(VCI_GetReceiveNum(0, subChannel), 0u) << subChannel;
        EXPECT_EQ(VCI_ClearBuffer(0, subChannel), 0) << subChannel;
    }
    EXPECT_EQ(VCI_ReadDevice(0, 0, nullptr, 4, 0), 0u);
}

TEST_F(ChannelFailureTest, MissingPortFailsToOpen) {
    // No COM4 entry is made in the port directory, so the open fails at its first step with
    // ENOENT.
    EXPECT_EQ(VCI_OpenDevice(4), 0);
    const vci::OpenFailure failure = vci::LastOpenFailure(4);
    EXPECT_EQ(failure.step, vci::OpenStep::NoSuchEntry);
    EXPECT_EQ(failure.error, ENOENT);
}

// VELTRIX_TRACE=1 makes every failed open say why on stderr, in one line; unset, nothing.
TEST_F(ChannelFailureTest, TraceGivesOneLinePerFailedOpen) {
    // One pass with the trace set to "1" and one with it unset, marked by nullptr.
    for (const char* trace : {"1", static_cast<const char*>(nullptr)}) {
        if (trace != nullptr) {
            ::setenv("VELTRIX_TRACE", trace, 1);
        }
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(VCI_OpenDevice(4), 0);
        const std::string said = ::testing::internal::GetCapturedStderr();
        ::unsetenv("VELTRIX_TRACE");
        if (trace == nullptr) {
            EXPECT_EQ(said, "");
            continue;
        }
        const std::string expected = "veltrix-vci: open of channel 4 (" + ports_.Path() +
                                     "/COM4) failed: no such port: No such file or directory\n";
        EXPECT_EQ(said, expected);
    }
}

TEST_F(ChannelFailureTest, PortThatCannotBeConfiguredIsReleasedAtOnce) {
    // A plain file opens but cannot be set up as a terminal, so the open fails after taking its
    // descriptor and lock.
    const std::string notATty = ports_.Path() + "/plain-file";
    ::close(::open(notATty.c_str(), O_CREAT | O_WRONLY, 0600));
    ports_.AddLink(5, notATty);
    const size_t descriptorsBefore = OpenDescriptorCount();

    EXPECT_EQ(VCI_OpenDevice(5), 0);

    // Same descriptor count as before: the failed open closed what it opened.
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
    const int other = ::open(notATty.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // A non-blocking exclusive lock by another descriptor succeeds only if the failed open let its
    // lock go.
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "the failed open must not keep its lock";
    ::close(other);

    // The old link is removed before a real port takes the COM5 name.
    std::filesystem::remove(ports_.Path() + "/COM5");
    auto& port = ports_.AddPort(5);
    ASSERT_EQ(VCI_OpenDevice(5), 1) << "the channel must be closed again, not half-open";
    SendFromDevice(port, {0x33});
    EXPECT_TRUE(WaitUntilReceived(5, 1));
}

// What a COM entry may point to that is no serial port; each must be refused without a trace.
struct NotAPortCase {
    // Also the test's name, through the generator at the end of the instantiation and PrintTo
    // below.
    const char* name;
    // The entry's target, made in `portDir` where it has to be.
    std::string (*target)(const std::string& portDir);
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const NotAPortCase& notAPort, std::ostream* out) {
    *out << notAPort.name;
}

class NotASerialPortTest : public ChannelFailureTest,
                           public ::testing::WithParamInterface<NotAPortCase> {};

TEST_P(NotASerialPortTest, IsRefusedAndNothingIsLeftOpen) {
    // The COM5 entry is made to point to the case's target.
    ports_.AddLink(5, GetParam().target(ports_.Path()));
    const size_t descriptorsBefore = OpenDescriptorCount();

    EXPECT_EQ(VCI_OpenDevice(5), 0);

    EXPECT_EQ(vci::LastOpenFailure(5).step, vci::OpenStep::NotASerialPort);
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, NotASerialPortTest,
    ::testing::Values(
        NotAPortCase{"PlainFile",
                     [](const std::string& portDir) {
                         const std::string file = portDir + "/plain-file";
                         ::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0600));
                         return file;
                     }},
        NotAPortCase{"Directory", [](const std::string& portDir) { return portDir; }},
        NotAPortCase{"DevNull", [](const std::string&) { return std::string("/dev/null"); }},
        // Each open of these makes a new pty and hands out its device end.
        NotAPortCase{"PtyMultiplexer", [](const std::string&) { return std::string("/dev/ptmx"); }},
        NotAPortCase{"DevptsMultiplexer",
                     [](const std::string&) { return std::string("/dev/pts/ptmx"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A program reading a FIFO gets end-of-file once a writer has come and gone, and a writer's
// bytes would go to whoever opened it: a FIFO named as a port must never be opened.
TEST_F(ChannelFailureTest, FifoNamedAsAPortIsNeverOpened) {
    const std::string fifo = ports_.Path() + "/COM5";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened non-blocking so the open does not wait for a writer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    EXPECT_EQ(VCI_OpenDevice(5), 0);

    EXPECT_EQ(vci::LastOpenFailure(5).step, vci::OpenStep::NotASerialPort);
    pollfd hangUp{reader, POLLIN, 0};
    // poll reports hang-up even when not asked for it, so any writer that came and went would make
    // it return 1.
    EXPECT_EQ(::poll(&hangUp, 1, 0), 0) << "a writer came and went: the FIFO was opened";
    ::close(reader);
}

TEST_F(ChannelFailureTest, VanishedPortNeitherSpinsNorBlocksTheCloseOrTheNextOpen) {
    // Channel 3 is opened on a live port, then its device end is hung up.
    auto& first = ports_.AddPort(3);
    ASSERT_EQ(VCI_OpenDevice(3), 1);

    first.HangUp();
    const auto cpuBefore = ProcessCpuTime();
    // Half a second of sleep lets any busy reader show up as CPU time.
    std::this_thread::sleep_for(500ms);
    // A reader spinning on the hung-up port would burn the whole half second.
    EXPECT_LT(ProcessCpuTime() - cpuBefore, 250ms);

    const uint8_t request[4] = {0xCC, 0xDD, 0, 0};
    // Write and read on the hung-up port fail with 0, yet the close still succeeds with 1.
    EXPECT_EQ(_VCI_WriteDevice(3, request, sizeof request), 0);
    uint32_t values[4];
    EXPECT_EQ(VCI_ReadDevice(3, 0, values, 4, 0), 0u);
    EXPECT_EQ(VCI_CloseDevice(3), 1);

    // The dead port's link is removed so a new port can take COM3.
    std::filesystem::remove(first.LinkPath());
    auto& second = ports_.AddPort(3);
    ASSERT_EQ(VCI_OpenDevice(3), 1);
    SendFromDevice(second, {0x44});
    ASSERT_TRUE(WaitUntilReceived(3, 1));
    // The byte from the new port arrives, so no stale state of the first port is left on the
    // channel.
    EXPECT_EQ(TakeReceived(3), std::vector<uint8_t>{0x44});
}

}  // namespace
}  // namespace veltrix::test
