/*
 * Takes paired latency samples: one pty is opened through the channel layer, a second is watched
 * directly by a RawPtyWaiter, and each round pokes the bare one and then times the channel, so the
 * bare figure serves as the channel's floor.
 */
#include "bench/support/BesideRawPty.h"

#include <stdexcept>
#include <thread>

#include "bench/support/OpenChannel.h"
#include "bench/support/RawPtyWaiter.h"
#include "channel/vci.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::bench {

PairedSamples SampleBesideRawPty(
    int32_t channel, int count, std::chrono::nanoseconds pause,
    const std::function<std::optional<std::chrono::nanoseconds>(const sim::PseudoTerminal&)>&
        channelSample,
    const std::function<void(const sim::PseudoTerminal&)>& poke) {
    test::PortDirectory ports;
    const sim::PseudoTerminal& channelDevice = ports.AddPort(channel);
    // A COM number beside the channel's, which nothing here opens as a channel.
    const sim::PseudoTerminal& rawDevice = ports.AddPort(channel + 1);
    // The waiter's thread is already polling the bare pty before the channel opens and before the
    // first poke.
    RawPtyWaiter waiter(rawDevice.PortPath());
    OpenChannel(channel);

    PairedSamples samples;
    for (int i = 0; i < count; ++i) {
        // Taken before the poke, so the bare sample covers the write as well as the wake-up.
        const auto written = RawPtyWaiter::Clock::now();
        poke(rawDevice);
        const auto readable = waiter.AwaitWakeUp(SAMPLE_PATIENCE);
        std::this_thread::sleep_for(pause);
        const auto channelTime = channelSample(channelDevice);
        std::this_thread::sleep_for(pause);
        // The channel is closed before throwing, since nothing else closes it on this path.
        if (!readable || !channelTime) {
            VCI_CloseDevice(channel);
            throw std::runtime_error("a sample did not arrive in time");
        }
        samples.raw.push_back(*readable - written);
        samples.channel.push_back(*channelTime);
    }
    VCI_CloseDevice(channel);
    return samples;
}

}  // namespace veltrix::bench
