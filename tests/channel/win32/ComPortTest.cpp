// The channel layer on Windows' serial API: COM ports with simulated devices behind them.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "channel/Channels.h"
#include "channel/WriteDeadline.h"
#include "channel/vci.h"
#include "tests/channel/win32/SimulatedPorts.h"

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;
using vci::OpenStep;

// Wine's ntdll exports wine_get_version and Windows' does not, so finding that export tells the
// tests they run under Wine.
bool RunsUnderWine() {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Names the port and the last open's recorded failure, spelled into a local buffer, for an
// assertion message.
std::string WhyNotOpen(int32_t channel) {
    char reason[256];
    return "COM" + std::to_string(channel) + ": " +
           vci::SpellOpenFailure(vci::LastOpenFailure(channel), reason) +
           " (./test windows links the simulated devices)";
}

template <typename Action>
std::chrono::milliseconds TimeOf(Action action) {
    const auto started = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 started);
}

// SetUp stops any test before it opens a COM port unless the simulated devices are linked;
// TearDown closes every channel, even ones a failed assertion left open, so the next test starts
// with all closed, and closing a closed channel still returns 1.
class ComPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SimulatedPortsAreLinked())
            << "opens COM ports only where ./test windows has linked simulated devices";
    }
    void TearDown() override {
        for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
            VCI_CloseDevice(channel);
        }
    }
};

TEST_F(ComPortTest, OpensWritesReadsCountsAndClears) {
    ASSERT_EQ(VCI_OpenDevice(kDevicePort), 1) << WhyNotOpen(kDevicePort);
    EXPECT_EQ(VCI_GetReceiveNum(kDevicePort, 0), 0u);
    EXPECT_TRUE(Take(kDevicePort, 240).empty());

    // LetTheLineSettle after the wait lets any bytes still in flight arrive, so the count is
    // exactly the 240 of one image and not just at least that.
    ASSERT_TRUE(RequestReply(kDevicePort, 240));
    LetTheLineSettle();
    EXPECT_EQ(VCI_GetReceiveNum(kDevicePort, 0), 240u);
    EXPECT_TRUE(IsImage(Take(kDevicePort, 240)));
    EXPECT_EQ(VCI_GetReceiveNum(kDevicePort, 0), 0u);

    ASSERT_TRUE(RequestReply(kDevicePort, 240));
    // Clearing sub-channel 1 is refused and leaves the 240 bytes; only sub-channel 0 empties the
    // ring.
    EXPECT_EQ(VCI_ClearBuffer(kDevicePort, 1), 0);
    EXPECT_EQ(VCI_GetReceiveNum(kDevicePort, 0), 240u);
    EXPECT_EQ(VCI_ClearBuffer(kDevicePort, 0), 1);
    EXPECT_EQ(VCI_GetReceiveNum(kDevicePort, 0), 0u);

    // A zero-length write with a null buffer succeeds; after the close, a four-byte request is
    // refused.
    EXPECT_EQ(_VCI_WriteDevice(kDevicePort, nullptr, 0), 1);
    EXPECT_EQ(VCI_CloseDevice(kDevicePort), 1);
    const auto request = protocol::MakeReadRequest(0);
    EXPECT_EQ(_VCI_WriteDevice(kDevicePort, request.data(), 4), 0) << "closed";
}

TEST_F(ComPortTest, ReadTakesAtMostMaxCountOldestFirst) {
    ASSERT_EQ(VCI_OpenDevice(kSixtyExtraPort), 1) << WhyNotOpen(kSixtyExtraPort);
    ASSERT_TRUE(RequestReply(kSixtyExtraPort, 300));
    LetTheLineSettle();

    // A read for 0 values takes nothing and leaves all 300 bytes counted.
    EXPECT_TRUE(Take(kSixtyExtraPort, 0).empty());
    EXPECT_EQ(VCI_GetReceiveNum(kSixtyExtraPort, 0), 300u);
    EXPECT_TRUE(IsImage(Take(kSixtyExtraPort, 240))) << "the first 240 received, in order";
    EXPECT_EQ(VCI_GetReceiveNum(kSixtyExtraPort, 0), 60u);
    EXPECT_EQ(Take(kSixtyExtraPort, 240).size(), 60u);
}

TEST_F(ComPortTest, FullRingKeepsTheOldestBytesAndDropsTheRest) {
    ASSERT_EQ(VCI_OpenDevice(kFloodPort), 1) << WhyNotOpen(kFloodPort);
    // The flood is 200240 bytes: the ring keeps 100000 of noise, the 240-byte image and 99760 of
    // the trailing noise, which is what 200000 - 100000 - 240 leaves after the two takes.
    ASSERT_TRUE(RequestReply(kFloodPort, 200000));
    // The last 240 bytes come after the ring is full: they must be dropped, not pushed over
    // the oldest.
    LetTheLineSettle();
    EXPECT_EQ(VCI_GetReceiveNum(kFloodPort, 0), 200000u);

    EXPECT_EQ(Take(kFloodPort, kFloodStray).size(), kFloodStray);
    EXPECT_TRUE(IsImage(Take(kFloodPort, 240))) << "the image after the stray bytes, intact";
    EXPECT_EQ(VCI_GetReceiveNum(kFloodPort, 0), 200000u - kFloodStray - 240);
}

TEST_F(ComPortTest, CloseTakesAtLeastItsWaitAndThePortOpensAgain) {
    ASSERT_EQ(VCI_OpenDevice(kDevicePort), 1) << WhyNotOpen(kDevicePort);
    int32_t closed = 0;
    // The close must take at least 200 ms, and a second close of the now closed channel still
    // returns 1; the port then opens and answers again.
    EXPECT_GE(TimeOf([&] { closed = VCI_CloseDevice(kDevicePort); }), 200ms);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(VCI_CloseDevice(kDevicePort), 1) << "closing a closed channel";

    ASSERT_EQ(VCI_OpenDevice(kDevicePort), 1) << WhyNotOpen(kDevicePort);
    ASSERT_TRUE(RequestReply(kDevicePort, 240));
    EXPECT_TRUE(IsImage(Take(kDevicePort, 240)));
}

TEST_F(ComPortTest, OpensPortsAboveComNineByTheirDeviceName) {
    EXPECT_EQ(vci::PortPathOf(kHighPort), "\\\\.\\COM12");
    ASSERT_EQ(VCI_OpenDevice(kHighPort), 1) << WhyNotOpen(kHighPort);
    ASSERT_TRUE(RequestReply(kHighPort, 240));
    EXPECT_TRUE(IsImage(Take(kHighPort, 240)));
}

TEST_F(ComPortTest, BytesQueuedBeforeTheOpenAreDiscarded) {
    ASSERT_EQ(VCI_OpenDevice(kDevicePort), 1) << WhyNotOpen(kDevicePort);
    const auto request = protocol::MakeReadRequest(0);
    // The request's reply is left to arrive while closed; the reopen must discard it, so after
    // settling nothing counts, and a fresh request still gets a whole image.
    ASSERT_EQ(_VCI_WriteDevice(kDevicePort, request.data(), 4), 1);
    VCI_CloseDevice(kDevicePort);
    // The reply arrives while the channel is closed and waits in the driver's queue.
    LetTheLineSettle();

    ASSERT_EQ(VCI_OpenDevice(kDevicePort), 1) << WhyNotOpen(kDevicePort);
    LetTheLineSettle();
    EXPECT_EQ(VCI_GetReceiveNum(kDevicePort, 0), 0u);
    ASSERT_TRUE(RequestReply(kDevicePort, 240));
    EXPECT_TRUE(IsImage(Take(kDevicePort, 240)));
}

TEST_F(ComPortTest, SecondOpenFailsAndLeavesTheOpenChannelWorking) {
    ASSERT_EQ(VCI_OpenDevice(kDevicePort), 1) << WhyNotOpen(kDevicePort);
    // A second open of a channel this process holds is refused as AlreadyOpenHere, and the first
    // stays usable.
    EXPECT_EQ(VCI_OpenDevice(kDevicePort), 0);
    EXPECT_EQ(vci::LastOpenFailure(kDevicePort).step, OpenStep::AlreadyOpenHere);
    ASSERT_TRUE(RequestReply(kDevicePort, 240));
    EXPECT_TRUE(IsImage(Take(kDevicePort, 240)));
}

TEST_F(ComPortTest, PortHeldByAnyoneElseIsRefusedUntilItLetsGo) {
    if (RunsUnderWine()) {
        GTEST_SKIP() << "needs the exclusive open of a COM port, which Wine does not enforce";
    }
    const std::string name = vci::PortPathOf(kDevicePort);
    // A share mode of 0 asks for exclusive access, so while this handle is held the channel's open
    // fails with ERROR_ACCESS_DENIED, recorded as HeldByAnotherProgram.
    const HANDLE held = ::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(VCI_OpenDevice(kDevicePort), 0);
    const vci::OpenFailure failure = vci::LastOpenFailure(kDevicePort);
    EXPECT_EQ(failure.step, OpenStep::HeldByAnotherProgram);
    EXPECT_EQ(failure.error, ERROR_ACCESS_DENIED);
    ::CloseHandle(held);

    ASSERT_EQ(VCI_OpenDevice(kDevicePort), 1) << WhyNotOpen(kDevicePort);
    // The reverse: once the channel is open, the same exclusive open from outside the channel
    // layer must fail.
    const HANDLE second = ::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(second, INVALID_HANDLE_VALUE) << "the open channel holds the port exclusively";
    if (second != INVALID_HANDLE_VALUE) {
        ::CloseHandle(second);
    }
}

TEST_F(ComPortTest, RefusedOpensSayWhy) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "veltrix-not-a-port";
    std::ofstream(file) << "a disk file";
    struct Refused {
        int32_t channel;
        std::string path;  // empty: the channel's own COM name
        OpenStep step;
        int error;
    };
    // Each case pairs a refusal with its recorded step and error: a port nothing is linked to
    // gives NoSuchEntry with ERROR_FILE_NOT_FOUND, channels -1 and VCI_CHANNEL_COUNT are out of
    // range with error 0, and a disk file opened by path is NotASerialPort.
    const Refused cases[] = {
        {kMissingPort, "", OpenStep::NoSuchEntry, ERROR_FILE_NOT_FOUND},
        {-1, "", OpenStep::BadChannelNumber, 0},
        {VCI_CHANNEL_COUNT, "", OpenStep::BadChannelNumber, 0},
        {kMissingPort, file.string(), OpenStep::NotASerialPort, 0},
    };
    for (const Refused& refused : cases) {
        // An empty path goes through VCI_OpenDevice and the channel's own COM name, any other
        // through OpenDeviceAt with that path.
        const bool opened = refused.path.empty() ? VCI_OpenDevice(refused.channel) == 1
                                                 : vci::OpenDeviceAt(refused.channel, refused.path);
        EXPECT_FALSE(opened) << refused.channel << " " << refused.path;
        const vci::OpenFailure failure = vci::LastOpenFailure(refused.channel);
        EXPECT_EQ(failure.step, refused.step) << refused.channel << " " << refused.path;
        EXPECT_EQ(failure.error, refused.error) << refused.channel << " " << refused.path;
    }
    std::filesystem::remove(file);
}

TEST_F(ComPortTest, OpenDeviceAtTakesTheDeviceName) {
    // The channel number only picks the slot: channel 7 opened at COM12's name reaches the device
    // linked there.
    ASSERT_TRUE(vci::OpenDeviceAt(kMissingPort, "\\\\.\\COM12")) << WhyNotOpen(kMissingPort);
    ASSERT_TRUE(RequestReply(kMissingPort, 240));
    EXPECT_TRUE(IsImage(Take(kMissingPort, 240)));
}

TEST_F(ComPortTest, WriteToALineThatTakesNothingGivesUpAndDropsWhatWaits) {
    ASSERT_EQ(VCI_OpenDevice(kStalledPort), 1) << WhyNotOpen(kStalledPort);
    // More than the pseudo-terminal holds.
    constexpr uint32_t kLength = 32000;
    const std::vector<uint8_t> bytes(kLength, 0x55);
    int32_t written = 1;
    const auto took =
        TimeOf([&] { written = _VCI_WriteDevice(kStalledPort, bytes.data(), kLength); });
    EXPECT_EQ(written, 0);
    // The bound is the bytes' time at the line rate: 32000 x 1000 / LINE_BYTES_PER_SECOND
    // milliseconds, in integer arithmetic.
    EXPECT_GE(took, std::chrono::milliseconds(kLength * 1000 / vci::LINE_BYTES_PER_SECOND))
        << "at least the bytes' own time on the line";
    EXPECT_LT(took, 30s);
    const uint8_t byte = 0x01;
    // A one-byte write then succeeds, showing the failed write's bytes were dropped rather than
    // left queued ahead of it.
    EXPECT_EQ(_VCI_WriteDevice(kStalledPort, &byte, 1), 1) << "nothing of the failed write waits";
}

TEST_F(ComPortTest, PortThatGoesAwayIsLostAndEndsTheWaitForBytes) {
    ASSERT_EQ(VCI_OpenDevice(kVanishingPort), 1) << WhyNotOpen(kVanishingPort);
    EXPECT_FALSE(vci::PortLost(kVanishingPort));
    const uint8_t cue = 0x01;
    // The cue byte makes the other end go away; the wait for one byte must then return false
    // because the port is lost, well before kPatienceMs.
    ASSERT_EQ(_VCI_WriteDevice(kVanishingPort, &cue, 1), 1);

    bool received = true;
    const auto took = TimeOf([&] { received = vci::WaitReceived(kVanishingPort, 1, kPatienceMs); });
    EXPECT_FALSE(received);
    EXPECT_TRUE(vci::PortLost(kVanishingPort));
    EXPECT_LT(took, std::chrono::milliseconds(kPatienceMs)) << "ended by the loss, not the time";
    EXPECT_EQ(VCI_CloseDevice(kVanishingPort), 1);
}

TEST_F(ComPortTest, TimeoutIsWaitedInFullEvenWithBytesWaiting) {
    ASSERT_EQ(VCI_OpenDevice(kDevicePort), 1) << WhyNotOpen(kDevicePort);
    ASSERT_TRUE(RequestReply(kDevicePort, 240));
    uint32_t value = 0;
    uint32_t taken = 0;
    // Even with 240 bytes waiting, a one-value read with a 120 ms timeout lasts the full 120 ms,
    // then returns one value.
    EXPECT_GE(TimeOf([&] { taken = VCI_ReadDevice(kDevicePort, 0, &value, 1, 120); }), 120ms);
    EXPECT_EQ(taken, 1u);
}

// The close's wake event must end another thread's read that waits on the channel.
TEST_F(ComPortTest, CloseEndsAReadThatWaitsOnTheChannel) {
    ASSERT_EQ(VCI_OpenDevice(kDevicePort), 1) << WhyNotOpen(kDevicePort);
    // taken starts at 99 so the check shows the read really returned 0.
    uint32_t taken = 99;
    std::chrono::milliseconds took{};
    std::thread reader([&] {
        uint32_t value = 0;
        took = TimeOf([&] { taken = VCI_ReadDevice(kDevicePort, 0, &value, 1, 20000); });
    });
    // The pause gives the reader time to start waiting before the close; the 10 s bound is far
    // under the read's 20000 ms timeout, so only the close can end it in time.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(VCI_CloseDevice(kDevicePort), 1);
    reader.join();
    EXPECT_EQ(taken, 0u);
    EXPECT_LT(took, 10s);
}

}  // namespace
}  // namespace veltrix::test
