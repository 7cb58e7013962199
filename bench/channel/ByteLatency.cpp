// Byte delivery latency: from the device's write to the byte being counted in the channel's ring,
// against the pty's own write-to-readable time measured in the same run.
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "bench/support/BesideRawPty.h"
#include "bench/support/Figure.h"
#include "bench/support/Format.h"
#include "bench/support/Line.h"
#include "bench/support/Samples.h"
#include "channel/vci.h"

namespace veltrix::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int32_t kChannel = 0;
constexpr int kSamples = 2000;
// Long enough for the reader to be back in its wait, as it is when a reply starts.
constexpr auto kPause = 1ms;
constexpr auto kGoal = 3ms;

void WriteOneByte(const sim::PseudoTerminal& device) {
    const uint8_t byte = 0x55;
    if (::write(device.DeviceFd(), &byte, 1) != 1) {
        throw std::runtime_error("device write failed");
    }
}

// Waits as the bare pty's waiter does, spinning and yielding, so both samples compare.
std::optional<std::chrono::nanoseconds> ChannelSample(const sim::PseudoTerminal& device) {
    const auto written = Clock::now();
    WriteOneByte(device);
    while (VCI_GetReceiveNum(kChannel, 0) == 0) {
        std::this_thread::yield();
        if (Clock::now() - written > SAMPLE_PATIENCE) {
            return std::nullopt;
        }
    }
    const auto counted = Clock::now();
    uint32_t value = 0;
    VCI_ReadDevice(kChannel, 0, &value, 1, 0);
    return counted - written;
}

void Measure() {
    const auto [channel, raw] =
        SampleBesideRawPty(kChannel, kSamples, kPause, ChannelSample, WriteOneByte);

    const std::string line = "; a byte on the line: " + DurationText(kLineByteTime);
    Report({"Byte delivery latency, p50 (device write → counted in the ring)",
            DurationText(Percentile(channel, 50)),
            "raw pty write → readable: " + DurationText(Percentile(raw, 50)) + line, "",
            Verdict::NoGoal});
    const auto p99 = Percentile(channel, 99);
    Report({"Byte delivery latency, p99",
            DurationText(p99) + " (max " + DurationText(Percentile(channel, 100)) + ")",
            "raw pty: " + DurationText(Percentile(raw, 99)) + " (max " +
                DurationText(Percentile(raw, 100)) + ")",
            "< " + DurationText(kGoal),
            Below(p99.count(), std::chrono::nanoseconds(kGoal).count())});
}

}  // namespace
}  // namespace veltrix::bench

int main() {
    veltrix::bench::Measure();
}
