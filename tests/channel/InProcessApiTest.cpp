// What in-process callers get beyond the exported functions: opening an explicit path, where a
// COM number lives, waiting for bytes, and noticing a port that went away.
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "channel/Channels.h"
#include "tests/channel/ChannelFixture.h"

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;
using vci::OpenStep;

class InProcessApiTest : public ChannelFixture {
  protected:
    static constexpr int32_t kChannel = 7;
};

// Channel 7 is opened at COM9's path, so the channel number and the COM entry differ and only the
// path links them.
TEST_F(InProcessApiTest, OpenDeviceAtOpensAnyPathInAFreeSlotWithTheSameContract) {
    // No COM7 entry: the device is reached by its own path only.
    auto& device = ports_.AddPort(9);
    ASSERT_TRUE(vci::OpenDeviceAt(kChannel, device.PortPath()));
    // A successful open leaves the channel's last failure at OpenStep::None.
    EXPECT_EQ(vci::LastOpenFailure(kChannel).step, OpenStep::None);

    // Bytes go both ways through the explicitly opened path: two from the device end, then a
    // 4-byte request out to it, for which _VCI_WriteDevice returns 1.
    SendFromDevice(device, {0x10, 0x20});
    ASSERT_TRUE(WaitUntilReceived(kChannel, 2));
    EXPECT_EQ(TakeReceived(kChannel), (std::vector<uint8_t>{0x10, 0x20}));
    const uint8_t request[] = {0xCC, 0xDD, 0x00, 0x00};
    ASSERT_EQ(_VCI_WriteDevice(kChannel, request, sizeof request), 1);
    EXPECT_EQ(ReceiveAtDevice(device, 4), std::vector<uint8_t>(request, request + 4));

    // A second channel asking for the same path is refused with AlreadyOpenHere, so the check is
    // made by device and not by channel number.
    EXPECT_FALSE(vci::OpenDeviceAt(kChannel + 1, device.PortPath())) << "held by channel 7";
    EXPECT_EQ(vci::LastOpenFailure(kChannel + 1).step, OpenStep::AlreadyOpenHere);
    // COM9 leads to the device channel 7 holds, so the exported open returns 0 until channel 7
    // closes, and then returns 1.
    EXPECT_EQ(VCI_OpenDevice(9), 0) << "COM9 is the same device";
    EXPECT_EQ(VCI_CloseDevice(kChannel), 1);
    EXPECT_EQ(VCI_OpenDevice(9), 1);
}

TEST_F(InProcessApiTest, OpenDeviceAtRefusesWhatVciOpenDeviceRefuses) {
    const std::string fifo = ports_.Path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Refused {
        int32_t channel;
        std::string path;
        OpenStep step;
    };
    // Ports 9 and 10 exist, so in the last two cases only the channel number is wrong: -1 and
    // VCI_CHANNEL_COUNT lie just outside the range 0 to VCI_CHANNEL_COUNT - 1. The FIFO and
    // /dev/ptmx both open, but neither counts as a serial port.
    const Refused cases[] = {
        {kChannel, ports_.Path() + "/nothing-here", OpenStep::NoSuchEntry},
        {kChannel, fifo, OpenStep::NotASerialPort},
        {kChannel, "/dev/ptmx", OpenStep::NotASerialPort},
        {-1, ports_.AddPort(9).PortPath(), OpenStep::BadChannelNumber},
        {VCI_CHANNEL_COUNT, ports_.AddPort(10).PortPath(), OpenStep::BadChannelNumber},
    };
    for (const Refused& refused : cases) {
        EXPECT_FALSE(vci::OpenDeviceAt(refused.channel, refused.path)) << refused.path;
        // The failure is read back under the same channel number, including -1 and
        // VCI_CHANNEL_COUNT, which report BadChannelNumber.
        EXPECT_EQ(vci::LastOpenFailure(refused.channel).step, refused.step) << refused.path;
    }
}

// With the fixture's port directory set, COM3 is a file in it; out-of-range numbers give an empty
// path. With the variable unset, the default table applies: 17 falls in the onboard block that
// starts at 16, so 17 - 16 = 1 gives /dev/ttyS1.
TEST_F(InProcessApiTest, PortPathOfFollowsThePortDirectoryOrTheDefaultTable) {
    EXPECT_EQ(vci::PortPathOf(3), ports_.Path() + "/COM3");
    EXPECT_EQ(vci::PortPathOf(-1), "");
    EXPECT_EQ(vci::PortPathOf(VCI_CHANNEL_COUNT), "");
    // The directory is kept before the variable is unset, so it can be put back at the end for the
    // rest of the fixture.
    const std::string portDir = ports_.Path();
    ::unsetenv("VELTRIX_PORT_DIR");
    EXPECT_EQ(vci::PortPathOf(3), "/dev/ttyUSB3");
    EXPECT_EQ(vci::PortPathOf(17), "/dev/ttyS1");
    ::setenv("VELTRIX_PORT_DIR", portDir.c_str(), 1);
}

TEST_F(InProcessApiTest, WaitReceivedReturnsOnceEnoughBytesAreInAndWaitsNoLonger) {
    auto& device = ports_.AddPort(kChannel);
    ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
    // A 240-byte reply in pieces, as a paced line brings it.
    std::jthread sender([&device] {
        for (int piece = 0; piece < 8; ++piece) {
            std::this_thread::sleep_for(5ms);
            SendFromDevice(device, std::vector<uint8_t>(30, static_cast<uint8_t>(piece)));
        }
    });

    EXPECT_TRUE(vci::WaitReceived(kChannel, 240, 5000));
    // The wait leaves the bytes in place: they are still counted afterwards.
    EXPECT_EQ(VCI_GetReceiveNum(kChannel, 0), 240u);
    // A timeout of 0 still succeeds when the count is already met.
    EXPECT_TRUE(vci::WaitReceived(kChannel, 240, 0)) << "already there: no wait needed";
}

TEST_F(InProcessApiTest, WaitReceivedGivesUpAtTheTimeOutOrAtOnceWhenNothingMoreCanCome) {
    auto& device = ports_.AddPort(kChannel);
    ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
    SendFromDevice(device, {1, 2, 3});
    ASSERT_TRUE(WaitUntilReceived(kChannel, 3));
    bool received = true;
    // With 3 bytes in and 4 wanted, the wait runs its full 120 ms and reports false.
    EXPECT_GE(TimeOf([&] { received = vci::WaitReceived(kChannel, 4, 120); }), 120ms);
    EXPECT_FALSE(received);

    // A close in the middle of the wait ends it.
    std::jthread closer([] {
        std::this_thread::sleep_for(50ms);
        VCI_CloseDevice(kChannel);
    });
    // The 5 s bound is far below the 10 s timeout, so passing shows that the close, 50 ms in,
    // ended the wait.
    EXPECT_LT(TimeOf([&] { received = vci::WaitReceived(kChannel, 4, 10000); }), 5s);
    EXPECT_FALSE(received);
    closer.join();
    EXPECT_LT(TimeOf([&] { received = vci::WaitReceived(kChannel, 4, 10000); }), 5s);
    EXPECT_FALSE(received) << "a closed channel receives nothing more";
    // Closing does not empty what was already received: a wait for the 3 bytes held succeeds at
    // once.
    EXPECT_TRUE(vci::WaitReceived(kChannel, 3, 10000)) << "what the ring holds still counts";
}

// An in-process caller's close ends and joins the reader and gives the port back without the 200 ms
// that the exported close takes: the port opens again at once and works.
TEST_F(InProcessApiTest, CloseChannelGivesThePortBackWithoutTheExportedWait) {
    auto& device = ports_.AddPort(kChannel);
    // Three open–receive–close rounds show that each close returns the port quickly enough for the
    // next round's exported open to succeed, with no failure recorded.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
        SendFromDevice(device, {0x42});
        ASSERT_TRUE(WaitUntilReceived(kChannel, 1));
        EXPECT_LT(TimeOf([] { EXPECT_TRUE(vci::CloseChannel(kChannel)); }), 100ms);
        EXPECT_EQ(vci::LastOpenFailure(kChannel).step, OpenStep::None);
    }
    EXPECT_TRUE(vci::CloseChannel(kChannel)) << "a closed channel closes again";
    EXPECT_FALSE(vci::CloseChannel(VCI_CHANNEL_COUNT));
    ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
    // The exported close is timed against the in-process one: it takes at least 200 ms.
    EXPECT_GE(TimeOf([] { VCI_CloseDevice(kChannel); }), 200ms) << "the exported close keeps it";
}

// A pty hands every byte to its device end at once; a channel without a port has nothing that
// could leave.
TEST_F(InProcessApiTest, WaitSentTellsWhetherWhatWasWrittenHasLeftThePort) {
    auto& device = ports_.AddPort(kChannel);
    // With no port open, and for an out-of-range channel, nothing can be waiting to leave, so
    // WaitSent reports false.
    EXPECT_FALSE(vci::WaitSent(kChannel)) << "closed";
    EXPECT_FALSE(vci::WaitSent(-1));
    ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
    const uint8_t request[] = {0xCC, 0xDD, 0x00, 0x00};
    ASSERT_EQ(_VCI_WriteDevice(kChannel, request, sizeof request), 1);
    EXPECT_TRUE(vci::WaitSent(kChannel));

    device.HangUp();
    // The hangup is noticed asynchronously, so PortLost is polled for up to 5 s before WaitSent is
    // checked.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!vci::PortLost(kChannel) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(vci::WaitSent(kChannel)) << "the port is gone";
}

TEST_F(InProcessApiTest, PortLostOnceThePortGoesAwayUntilTheNextOpen) {
    auto& first = ports_.AddPort(kChannel);
    ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
    EXPECT_FALSE(vci::PortLost(kChannel));
    std::atomic<bool> waitEnded{false};
    // This thread blocks on a wait for one byte, with a 10 s timeout, so the hangup can be seen to
    // end it early.
    std::jthread waiter([&] {
        vci::WaitReceived(kChannel, 1, 10000);
        waitEnded = true;
    });

    first.HangUp();

    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Both conditions are polled together for up to 5 s, because the loss and the end of the wait
    // are noticed on other threads.
    while (!(vci::PortLost(kChannel) && waitEnded) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(vci::PortLost(kChannel));
    EXPECT_TRUE(waitEnded) << "a wait for bytes that can no longer come must end";
    VCI_CloseDevice(kChannel);
    // The lost mark outlives the close and is cleared only by the next successful open.
    EXPECT_TRUE(vci::PortLost(kChannel)) << "kept until the next open";

    // The old COM link is removed so that AddPort can make a new port under the same number.
    std::filesystem::remove(first.LinkPath());
    ports_.AddPort(kChannel);
    ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
    EXPECT_FALSE(vci::PortLost(kChannel));
    EXPECT_FALSE(vci::PortLost(-1));
}

}  // namespace
}  // namespace veltrix::test
