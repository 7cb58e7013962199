// Bytes through an open channel: both directions, the ring's hand-over rules, the purge at open.
#include <thread>

#include "tests/channel/ChannelFixture.h"

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;

// port_ is created by the member initializer, which runs before SetUp, so the port exists when
// SetUp opens channel 3 for every test.
class ChannelTransferTest : public ChannelFixture {
  protected:
    void SetUp() override { ASSERT_EQ(VCI_OpenDevice(kChannel), 1); }

    static constexpr int32_t kChannel = 3;
    sim::PseudoTerminal& port_ = ports_.AddPort(kChannel);
};

TEST_F(ChannelTransferTest, EveryByteValueArrivesUnalteredAsAnUnsignedValue) {
    const auto bytes = EveryByteValue();
    SendFromDevice(port_, bytes);
    ASSERT_TRUE(WaitUntilReceived(kChannel, 256));
    uint32_t values[256];
    // Byte value i must read back as the unsigned value i, so 0xFF gives 255.
    ASSERT_EQ(VCI_ReadDevice(kChannel, 0, values, 256, 0), 256u);
    for (uint32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(values[i], i);
    }
}

TEST_F(ChannelTransferTest, EveryByteValueLeavesUnaltered) {
    const auto bytes = EveryByteValue();
    ASSERT_EQ(_VCI_WriteDevice(kChannel, bytes.data(), 256), 1);
    EXPECT_EQ(ReceiveAtDevice(port_, 256), bytes);
}

// A close right after a write lets the bytes the write was acknowledged for reach a device that
// reads them as they come.
TEST_F(ChannelTransferTest, CloseRightAfterAWriteLetsItsBytesReachTheDevice) {
    // 20 rounds of 243 bytes give 4860 bytes. The first round uses SetUp's open, and each later
    // one reopens. The device thread reads throughout, and all 4860 must arrive despite the close
    // right after each write.
    constexpr size_t kRounds = 20;
    constexpr size_t kRequest = 243;
    std::vector<uint8_t> received;
    std::thread device([&] { received = ReceiveAtDevice(port_, kRounds * kRequest); });
    const std::vector<uint8_t> request(kRequest, 0xAA);
    for (size_t round = 0; round < kRounds; ++round) {
        if (round > 0 && VCI_OpenDevice(kChannel) != 1) {
            ADD_FAILURE() << "cannot open again in round " << round;
            break;
        }
        EXPECT_EQ(_VCI_WriteDevice(kChannel, request.data(), kRequest), 1);
        VCI_CloseDevice(kChannel);
    }
    device.join();
    EXPECT_EQ(received.size(), kRounds * kRequest);
}

TEST_F(ChannelTransferTest, FreshChannelHasNothingWaiting) {
    uint32_t values[4];
    EXPECT_EQ(VCI_GetReceiveNum(kChannel, 0), 0u);
    // A timeout of 0 makes the read return at once, here with nothing taken.
    EXPECT_EQ(VCI_ReadDevice(kChannel, 0, values, 4, 0), 0u);
}

TEST_F(ChannelTransferTest, ReadTakesAtMostMaxCountOldestFirst) {
    std::vector<uint8_t> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Values wrap to a byte, so i = 37 gives 259 and is stored as 3.
        bytes[i] = static_cast<uint8_t>(i * 7);
    }
    SendFromDevice(port_, bytes);
    ASSERT_TRUE(WaitUntilReceived(kChannel, 300));

    uint32_t values[300] = {};
    // A maxCount of 0 takes nothing. Then 240 of the 300 are taken oldest first, leaving 60, which
    // are exactly bytes 240 to 299.
    EXPECT_EQ(VCI_ReadDevice(kChannel, 0, values, 0, 0), 0u);
    ASSERT_EQ(VCI_ReadDevice(kChannel, 0, values, 240, 0), 240u);
    for (size_t i = 0; i < 240; ++i) {
        ASSERT_EQ(values[i], bytes[i]) << "value " << i;
    }
    EXPECT_EQ(VCI_GetReceiveNum(kChannel, 0), 60u);
    EXPECT_EQ(TakeReceived(kChannel), std::vector<uint8_t>(bytes.begin() + 240, bytes.end()));
}

TEST_F(ChannelTransferTest, TimeoutIsWaitedInFullEvenWithBytesWaiting) {
    SendFromDevice(port_, {1});
    ASSERT_TRUE(WaitUntilReceived(kChannel, 1));
    uint32_t value = 0;
    uint32_t taken = 0;
    // The byte is already in the ring, yet the read still lasts the full 120 ms before it returns
    // it.
    EXPECT_GE(TimeOf([&] { taken = VCI_ReadDevice(kChannel, 0, &value, 1, 120); }), 120ms);
    EXPECT_EQ(taken, 1u);
    EXPECT_EQ(value, 1u);
}

TEST_F(ChannelTransferTest, BytesQueuedBeforeTheOpenAreDiscarded) {
    VCI_CloseDevice(kChannel);
    SendFromDevice(port_, {0xEE, 0xEE, 0xEE});
    // The 0xEE bytes sit in the pty's queue while the channel is closed, and the open must discard
    // them.
    std::this_thread::sleep_for(20ms);
    ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
    SendFromDevice(port_, {0x5A});
    ASSERT_TRUE(WaitUntilReceived(kChannel, 1));
    // The extra wait gives any stray 0xEE time to show up behind 0x5A.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(TakeReceived(kChannel), std::vector<uint8_t>{0x5A});
}

TEST_F(ChannelTransferTest, WritesNeedAnOpenChannelAndMayBeEmpty) {
    const uint8_t byte = 0x11;
    // Zero-length writes give 1, even with a null buffer. A null buffer with 1 byte gives 0, as
    // does any write to a channel that is not open.
    EXPECT_EQ(_VCI_WriteDevice(kChannel, &byte, 0), 1);
    EXPECT_EQ(_VCI_WriteDevice(kChannel, nullptr, 0), 1);
    EXPECT_EQ(_VCI_WriteDevice(kChannel, nullptr, 1), 0);
    EXPECT_EQ(_VCI_WriteDevice(9, &byte, 1), 0) << "channel 9 was never opened";
    VCI_CloseDevice(kChannel);
    EXPECT_EQ(_VCI_WriteDevice(kChannel, &byte, 1), 0);
}

}  // namespace
}  // namespace veltrix::test
