/*
 * Finds ports that open by trying every channel at once, each on its own thread, and closing each
 * one that opened. Separately, it lists the channels whose entry exists, without opening anything.
 * Both scan from channel 0 upward, so both return their numbers in ascending order.
 */
#include "cli/PortProbe.h"

#include <array>
#include <thread>

#include "channel/Channels.h"
#include "channel/vci.h"
#include "cli/PortPaths.h"

namespace veltrix::cli {

std::vector<int32_t> PortsThatOpen() {
    // Each open looks for other holders of its port; one thread per channel lets the looks and
    // the closes overlap.
    std::array<bool, VCI_CHANNEL_COUNT> opened{};
    {
        // The jthreads join at the end of this block, so every probe has finished before opened is
        // read. Each thread writes only its own element.
        std::vector<std::jthread> probes;
        for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
            probes.emplace_back([channel, &opened] {
                if (VCI_OpenDevice(channel) == 1) {
                    opened[channel] = true;
                    // The port is closed at once: the probe only asks whether it opens.
                    vci::CloseChannel(channel);
                }
            });
        }
    }
    std::vector<int32_t> channels;
    for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
        if (opened[channel]) {
            channels.push_back(channel);
        }
    }
    return channels;
}

std::vector<int32_t> PortsPresent() {
    std::vector<int32_t> channels;
    for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
        if (PortIsPresent(channel)) {
            channels.push_back(channel);
        }
    }
    return channels;
}

}  // namespace veltrix::cli
