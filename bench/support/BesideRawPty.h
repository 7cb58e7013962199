// A channel's timings beside a bare pty's, taken in turn so that both see the same load on the
// machine: the floor of the channel layer's latency figures.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "bench/support/Samples.h"
#include "sim/PseudoTerminal.h"

namespace veltrix::bench {

struct PairedSamples {
    Samples channel;
    Samples raw;
};

// How long to wait for a sample's bytes before the run counts as failed.
inline constexpr std::chrono::milliseconds SAMPLE_PATIENCE{2000};

// Opens `channel` on a pty and sets up a bare pty waited on by a RawPtyWaiter beside it; then
// `count` times, with `pause` after each: `poke` writes into the bare pty's device end (timed from
// its write to readable), `channelSample` times the channel through its device end. Throws
// std::runtime_error when a sample does not arrive within SAMPLE_PATIENCE.
PairedSamples SampleBesideRawPty(
    int32_t channel, int count, std::chrono::nanoseconds pause,
    const std::function<std::optional<std::chrono::nanoseconds>(const sim::PseudoTerminal&)>&
        channelSample,
    const std::function<void(const sim::PseudoTerminal&)>& poke);

}  // namespace veltrix::bench
