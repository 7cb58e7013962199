// Opening and closing channels: naming, exclusive access, the close's wait, the reader's end.
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "channel/Channels.h"
#include "tests/channel/ChannelFixture.h"

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;
using ChannelOpenCloseTest = ChannelFixture;

// Numbers 0, 1, 10 and 23 cover one- and two-digit names. Each must open by its own entry, while
// 2, never added to the port directory, gives 0.
TEST_F(ChannelOpenCloseTest, OpensEveryComNumberByItsName) {
    for (int32_t channel : {0, 1, 10, 23}) {
        ports_.AddPort(channel);
    }
    for (int32_t channel : {0, 1, 10, 23}) {
        EXPECT_EQ(VCI_OpenDevice(channel), 1) << "COM" << channel;
    }
    EXPECT_EQ(VCI_OpenDevice(2), 0) << "no COM2 in the port directory";
}

TEST_F(ChannelOpenCloseTest, SecondOpenFailsAndLeavesTheOpenChannelWorking) {
    auto& port = ports_.AddPort(3);
    ASSERT_EQ(VCI_OpenDevice(3), 1);
    SendFromDevice(port, {1, 2});
    ASSERT_TRUE(WaitUntilReceived(3, 2));

    // A second open in the same process is refused, but the 2 bytes already in the ring stay, and
    // the reader keeps receiving, so byte 3 follows them: {1, 2, 3}.
    EXPECT_EQ(VCI_OpenDevice(3), 0);

    EXPECT_EQ(vci::LastOpenFailure(3).step, vci::OpenStep::AlreadyOpenHere);
    EXPECT_EQ(VCI_GetReceiveNum(3, 0), 2u) << "a refused open must not empty the ring";
    SendFromDevice(port, {3});
    ASSERT_TRUE(WaitUntilReceived(3, 3)) << "the reader must still run";
    EXPECT_EQ(TakeReceived(3), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(ChannelOpenCloseTest, OnePortUnderTwoNumbersOpensOnce) {
    auto& port = ports_.AddPort(3);
    // Number 4 becomes a second path to the port behind 3, so its open is refused as already open
    // in this very process. After 3 closes, 4 opens.
    ports_.AddLink(4, port.PortPath());
    ASSERT_EQ(VCI_OpenDevice(3), 1);
    EXPECT_EQ(VCI_OpenDevice(4), 0);
    const vci::OpenFailure failure = vci::LastOpenFailure(4);
    EXPECT_EQ(failure.step, vci::OpenStep::AlreadyOpenHere);
    EXPECT_EQ(failure.holder.pid, ::getpid());
    VCI_CloseDevice(3);
    EXPECT_EQ(VCI_OpenDevice(4), 1);
}

TEST_F(ChannelOpenCloseTest, PortHeldByAnotherProcessIsRefusedUntilItLetsGo) {
    ports_.AddPort(3);
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // On success the child reports '1' ('0' + 1) and on failure '0'.
        const char opened = static_cast<char>('0' + VCI_OpenDevice(3));
        [[maybe_unused]] ssize_t io = ::write(toParent[1], &opened, 1);
        char done;
        // The child blocks here and keeps the port open until the parent writes to toChild.
        io = ::read(toChild[0], &done, 1);
        ::_exit(0);
    }
    char opened = 0;
    ASSERT_EQ(::read(toParent[0], &opened, 1), 1);
    ASSERT_EQ(opened, '1');

    EXPECT_EQ(VCI_OpenDevice(3), 0);
    const vci::OpenFailure failure = vci::LastOpenFailure(3);
    EXPECT_EQ(failure.step, vci::OpenStep::HeldByAnotherProgram);
    EXPECT_EQ(failure.holder.sign, vci::HoldSign::Lock);
    // The holder is found through its lock, and its pid must be the forked child's.
    EXPECT_EQ(failure.holder.pid, child) << "as /proc/locks tells";

    // Letting the child exit and waiting for it ensures its hold is gone before the port is opened
    // again.
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) {
        ::close(fd);
    }
    EXPECT_EQ(VCI_OpenDevice(3), 1);
}

// A close of a never-opened or already closed channel still gives 1, and a later open is not
// disturbed by those extra closes.
TEST_F(ChannelOpenCloseTest, ClosingAClosedChannelGivesOneAndReleasesNothing) {
    ports_.AddPort(5);
    EXPECT_EQ(VCI_CloseDevice(5), 1);
    EXPECT_EQ(VCI_CloseDevice(5), 1);
    ASSERT_EQ(VCI_OpenDevice(5), 1);
    ASSERT_EQ(VCI_CloseDevice(5), 1);
    EXPECT_EQ(VCI_CloseDevice(5), 1);
    EXPECT_EQ(VCI_OpenDevice(5), 1);
}

TEST_F(ChannelOpenCloseTest, CloseTakesAtLeastTheWaitAndTheChannelOpensAgain) {
    auto& port = ports_.AddPort(7);
    ASSERT_EQ(VCI_OpenDevice(7), 1);
    int32_t result = 0;
    // A close of an open channel must take at least 200 ms, and the channel must then open and
    // receive again.
    EXPECT_GE(TimeOf([&] { result = VCI_CloseDevice(7); }), 200ms);
    EXPECT_EQ(result, 1);

    ASSERT_EQ(VCI_OpenDevice(7), 1);
    SendFromDevice(port, {0x42});
    ASSERT_TRUE(WaitUntilReceived(7, 1));
    EXPECT_EQ(TakeReceived(7), std::vector<uint8_t>{0x42});
}

// Another thread's read that waits on the channel must not be left waiting on events that the
// close has destroyed.
TEST_F(ChannelOpenCloseTest, CloseEndsAReadThatWaitsOnTheChannel) {
    // One byte already waits, yet the reader blocks for up to 10 s, because a read waits out its
    // whole timeout. The 50 ms sleep lets it start waiting before the close, which must end it
    // with 0 well under 5 s.
    auto& port = ports_.AddPort(4);
    ASSERT_EQ(VCI_OpenDevice(4), 1);
    SendFromDevice(port, {0x21});
    ASSERT_TRUE(WaitUntilReceived(4, 1));
    uint32_t taken = 99;
    std::chrono::milliseconds took{};
    std::jthread reader([&] {
        uint32_t value = 0;
        took = TimeOf([&] { taken = VCI_ReadDevice(4, 0, &value, 1, 10000); });
    });
    std::this_thread::sleep_for(50ms);

    EXPECT_EQ(VCI_CloseDevice(4), 1);
    reader.join();

    EXPECT_EQ(taken, 0u) << "the channel closed during the wait";
    EXPECT_LT(took, 5s);
}

TEST_F(ChannelOpenCloseTest, ClosedChannelKeepsItsBytesUntilTheNextOpen) {
    auto& port = ports_.AddPort(6);
    ASSERT_EQ(VCI_OpenDevice(6), 1);
    SendFromDevice(port, {9, 8, 7});
    ASSERT_TRUE(WaitUntilReceived(6, 3));
    VCI_CloseDevice(6);

    // These two bytes come after the close and must not be received. The 3 taken before the close
    // stay counted but cannot be read, and the next open empties them (count 0).
    SendFromDevice(port, {6, 5});
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(VCI_GetReceiveNum(6, 0), 3u) << "nothing may be received after the close";
    uint32_t values[3];
    EXPECT_EQ(VCI_ReadDevice(6, 0, values, 3, 0), 0u) << "a closed channel hands out nothing";

    ASSERT_EQ(VCI_OpenDevice(6), 1);
    EXPECT_EQ(VCI_GetReceiveNum(6, 0), 0u);
}

}  // namespace
}  // namespace veltrix::test
