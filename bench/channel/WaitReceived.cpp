// How soon vci::WaitReceived returns once a device's 240-byte reply is in the ring: from the
// device's write of the reply's last piece until the wait returns, against the pty's own
// write-to-readable time measured in the same run.
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/support/BesideRawPty.h"
#include "bench/support/Figure.h"
#include "bench/support/Format.h"
#include "bench/support/Line.h"
#include "bench/support/Samples.h"
#include "channel/Channels.h"
#include "channel/vci.h"

namespace veltrix::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int32_t kChannel = 0;
constexpr int kSamples = 500;
constexpr uint32_t kReply = 240;
// The reply's first bytes come earlier, as a paced line brings them; only its last piece is
// timed.
constexpr uint32_t kLastPiece = 8;
constexpr auto kPause = 1ms;
constexpr auto kGoal = 3ms;

void Write(const sim::PseudoTerminal& device, uint32_t count) {
    const std::vector<uint8_t> bytes(count, 0x5A);
    if (::write(device.DeviceFd(), bytes.data(), count) != static_cast<ssize_t>(count)) {
        throw std::runtime_error("device write failed");
    }
}

std::optional<std::chrono::nanoseconds> ChannelSample(const sim::PseudoTerminal& device) {
    VCI_ClearBuffer(kChannel, 0);
    Write(device, kReply - kLastPiece);
    std::this_thread::sleep_for(kPause);
    const auto written = Clock::now();
    Write(device, kLastPiece);
    if (!vci::WaitReceived(kChannel, kReply, SAMPLE_PATIENCE.count())) {
        return std::nullopt;
    }
    return Clock::now() - written;
}

void WriteLastPiece(const sim::PseudoTerminal& device) {
    Write(device, kLastPiece);
}

void Measure() {
    const auto [channel, raw] =
        SampleBesideRawPty(kChannel, kSamples, kPause, ChannelSample, WriteLastPiece);

    Report({"WaitReceived wake-up, p50 (reply's last byte written → the wait for 240 returns)",
            DurationText(Percentile(channel, 50)),
            "raw pty write → readable: " + DurationText(Percentile(raw, 50)) +
                "; 240 bytes on the line: " + DurationText(kLineByteTime * kReply),
            "", Verdict::NoGoal});
    const auto p99 = Percentile(channel, 99);
    Report({"WaitReceived wake-up, p99",
            DurationText(p99) + " (max " + DurationText(Percentile(channel, 100)) + ")",
            "raw pty: " + DurationText(Percentile(raw, 99)), "< " + DurationText(kGoal),
            Below(p99.count(), std::chrono::nanoseconds(kGoal).count())});
}

}  // namespace
}  // namespace veltrix::bench

int main() {
    veltrix::bench::Measure();
}
