// Another program's threads calling the exported functions on one channel at once: every mix of
// open, close, write and read ends, leaves nothing behind, and sends no byte to another port.
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <thread>

#include "tests/channel/ChannelFixture.h"
#include "tests/support/ProcessResources.h"

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int32_t kChannel = 5;
// Opened and closed beside it, so that descriptor numbers the hammered channel lets go are taken
// again at once.
constexpr int32_t kNeighbour = 6;
constexpr uint8_t kMark = 0x55;
constexpr int kCallers = 4;
constexpr auto kRun = 2s;

// Takes whatever the host sends to the device, until it goes, and notes whether a byte was kMark.
class DeviceReader {
  public:
    explicit DeviceReader(const sim::PseudoTerminal& device)
        : thread_([this, fd = device.DeviceFd()](std::stop_token stop) { Run(fd, stop); }) {}

    bool SawMark() const { return sawMark_; }

  private:
    void Run(int fd, const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            pollfd readable{fd, POLLIN, 0};
            uint8_t bytes[4096];
            const ssize_t got = ::poll(&readable, 1, 10) > 0 ? ::read(fd, bytes, sizeof bytes) : 0;
            for (ssize_t i = 0; i < got; ++i) {
                sawMark_ = sawMark_ || bytes[i] == kMark;
            }
        }
    }

    std::atomic<bool> sawMark_{false};
    std::jthread thread_;  // last: starts once everything above is there
};

// One caller: random operations on the channel until `end`.
void CallAtRandom(unsigned seed, Clock::time_point end) {
    std::minstd_rand random(seed);
    const uint8_t request[4] = {kMark, kMark, kMark, kMark};
    uint32_t values[16];
    while (Clock::now() < end) {
        switch (random() % 6) {
            case 0:
                VCI_OpenDevice(kChannel);
                break;
            case 1:
                VCI_CloseDevice(kChannel);
                break;
            case 2:
            case 3:
                _VCI_WriteDevice(kChannel, request, sizeof request);
                break;
            case 4:
                VCI_ReadDevice(kChannel, 0, values, 16, static_cast<uint32_t>(random() % 3));
                break;
            default:
                VCI_GetReceiveNum(kChannel, 0);
                VCI_ClearBuffer(kChannel, 0);
                break;
        }
    }
}

using ChannelConcurrencyStressTest = ChannelFixture;

TEST_F(ChannelConcurrencyStressTest, ThreadsOpeningClosingWritingAndReadingOneChannelAtOnce) {
    const sim::PseudoTerminal& device = ports_.AddPort(kChannel);
    const sim::PseudoTerminal& neighbour = ports_.AddPort(kNeighbour);
    // The first cycles fill what the C library keeps for reuse: thread stacks, malloc arenas.
    for (int32_t channel : {kChannel, kNeighbour}) {
        ASSERT_EQ(VCI_OpenDevice(channel), 1);
        VCI_CloseDevice(channel);
    }
    const size_t descriptors = OpenDescriptorCount();
    const size_t threads = ThreadCount();
    {
        const DeviceReader hammered(device);
        const DeviceReader quiet(neighbour);
        const auto end = Clock::now() + kRun;
        {
            std::vector<std::jthread> callers;
            for (unsigned seed = 1; seed <= kCallers; ++seed) {
                callers.emplace_back(CallAtRandom, seed, end);
            }
            callers.emplace_back([end] {
                while (Clock::now() < end) {
                    if (VCI_OpenDevice(kNeighbour) == 1) {
                        VCI_CloseDevice(kNeighbour);
                    }
                }
            });
        }
        VCI_CloseDevice(kChannel);
        EXPECT_FALSE(quiet.SawMark()) << "bytes written to COM5 went to COM6";
    }

    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    EXPECT_EQ(ThreadCount(), threads);
    ASSERT_EQ(VCI_OpenDevice(kChannel), 1) << "the channel must open again";
    SendFromDevice(device, {0x42});
    ASSERT_TRUE(WaitUntilReceived(kChannel, 1));
    EXPECT_EQ(TakeReceived(kChannel), std::vector<uint8_t>{0x42});
}

}  // namespace
}  // namespace veltrix::test
