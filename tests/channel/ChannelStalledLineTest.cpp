// A device that stops reading: the pty's queue toward it fills and stays full, as a real line's
// does when the device holds its handshake line low or is unplugged.
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "channel/WriteDeadline.h"
#include "tests/channel/ChannelFixture.h"

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;

// Should a write block for good, the device starts reading after `patience`, so that the write
// ends and the test reports it instead of hanging.
class StallBreaker {
  public:
    StallBreaker(const sim::PseudoTerminal& device, std::chrono::milliseconds patience)
        : thread_([this, &device, patience] { Run(device.DeviceFd(), patience); }) {}
    ~StallBreaker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_one();
        thread_.join();
    }
    StallBreaker(const StallBreaker&) = delete;
    StallBreaker& operator=(const StallBreaker&) = delete;

    bool Broke() const { return broke_; }

  private:
    void Run(int deviceFd, std::chrono::milliseconds patience) {
        std::unique_lock lock(mutex_);
        if (stopped_.wait_for(lock, patience, [this] { return stop_; })) {
            return;
        }
        broke_ = true;
        while (!stop_) {
            lock.unlock();
            pollfd readable{deviceFd, POLLIN, 0};
            uint8_t discarded[4096];
            if (::poll(&readable, 1, 10) > 0 && ::read(deviceFd, discarded, sizeof discarded) < 0) {
                return;
            }
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::atomic<bool> broke_{false};
    std::thread thread_;  // last: starts once everything above is there
};

class ChannelStalledLineTest : public ChannelFixture {
  protected:
    static constexpr int32_t kChannel = 2;
    static constexpr uint32_t kChunk = 1024;
    // A pty takes 14 to 20 KB toward a device that does not read.
    static constexpr int kMostChunks = 64;
    static constexpr std::chrono::milliseconds kChunkDeadline{vci::WriteDeadlineMs(kChunk)};

    int32_t WriteChunk() const { return _VCI_WriteDevice(kChannel, chunk_.data(), kChunk); }

    sim::PseudoTerminal& device_ = ports_.AddPort(kChannel);
    const std::vector<uint8_t> chunk_ = std::vector<uint8_t>(kChunk, 0x5A);
};

// The bytes of every write that gave 1 are the device's: the write that gives up later drops
// none of them, and they arrive once the device reads again.
TEST_F(ChannelStalledLineTest, WriteGivesUpAtItsDeadlineAndKeepsWhatWasAcknowledged) {
    ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
    size_t acknowledged = 0;
    int32_t result = 1;
    std::chrono::milliseconds took{};
    {
        const StallBreaker breaker(device_, 5s);
        for (int i = 0; i < kMostChunks && result == 1; ++i) {
            // Each chunk its own byte value, so that the device can tell which arrived.
            const std::vector<uint8_t> chunk(kChunk, static_cast<uint8_t>(i + 1));
            took = TimeOf([&] { result = _VCI_WriteDevice(kChannel, chunk.data(), kChunk); });
            acknowledged += result == 1 ? 1 : 0;
        }
        EXPECT_FALSE(breaker.Broke()) << "a write blocked until the device read again";
    }
    ASSERT_EQ(result, 0) << "every write went through: the line never stalled";
    EXPECT_GE(took, kChunkDeadline);

    const std::vector<uint8_t> arrived = ReceiveAtDevice(device_, acknowledged * kChunk);
    ASSERT_GE(arrived.size(), acknowledged * kChunk) << "acknowledged bytes were dropped";
    for (size_t at = 0; at < acknowledged * kChunk; ++at) {
        ASSERT_EQ(arrived[at], at / kChunk + 1) << "at byte " << at;
    }
}

// The close must neither release the port under a write that waits for room (its descriptor
// number would be reused), nor leave that write waiting for good.
TEST_F(ChannelStalledLineTest, CloseDuringAStalledWriteLetsTheWriteGiveUpFirst) {
    ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
    FillLineTowardDevice(device_);
    const StallBreaker breaker(device_, 5s);
    std::atomic<int32_t> result{-1};
    std::atomic<bool> writeEnded{false};
    std::thread writer([&] {
        result = WriteChunk();
        writeEnded = true;
    });
    std::this_thread::sleep_for(kChunkDeadline / 4);

    EXPECT_EQ(VCI_CloseDevice(kChannel), 1);
    EXPECT_TRUE(writeEnded) << "the close returned while the write still used the port";
    writer.join();

    EXPECT_EQ(result, 0);
    EXPECT_FALSE(breaker.Broke()) << "the write blocked until the device read again";
}

}  // namespace
}  // namespace veltrix::test
