#include "cli/PortProbe.h"

#include <array>
#include <thread>

#include "channel/vci.h"
#include "cli/PortPaths.h"

namespace veltrix::cli {

std::vector<int32_t> PortsThatOpen() {
    // A close takes its 200 ms; one thread per channel makes 24 cost what one does.
    std::array<bool, VCI_CHANNEL_COUNT> opened{};
    {
        std::vector<std::jthread> probes;
        for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
            probes.emplace_back([channel, &opened] {
                if (VCI_OpenDevice(channel) == 1) {
                    opened[channel] = true;
                    VCI_CloseDevice(channel);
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
