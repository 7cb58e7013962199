// The COM ports that ./test windows links to veltrix-sim processes in its Wine prefix before
// these tests run (scripts/wine-ports.sh starts the same list), and what the tests do with them.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "channel/Channels.h"
#include "channel/vci.h"
#include "protocol/Requests.h"

namespace veltrix::test {

// A device at the line's pace: its 240-byte image for each read request.
inline constexpr int32_t kDevicePort = 3;
// A device that sends 60 bytes of noise after its image: 300 bytes a reply.
inline constexpr int32_t kSixtyExtraPort = 4;
// Unpaced, 100000 bytes of noise, the image and 100000 more: 200240 bytes, beyond a full ring.
inline constexpr int32_t kFloodPort = 5;
inline constexpr uint32_t kFloodStray = 100000;
// A line that takes nothing: its other end never reads.
inline constexpr int32_t kStalledPort = 8;
// A line whose other end goes away at the first byte it receives, once per ./test windows.
inline constexpr int32_t kVanishingPort = 9;
// A device beyond COM9, which Windows opens by its \\.\ name only.
inline constexpr int32_t kHighPort = 12;
// Nothing is linked as this port.
inline constexpr int32_t kMissingPort = 7;

// Set by ./test windows once the devices are linked. The tests open COM ports only then: on
// another machine, or in another Wine prefix, a COM port may be a real device.
inline bool SimulatedPortsAreLinked() {
    return std::getenv("VELTRIX_SIMULATED_PORTS") != nullptr;
}

// Generous bounds for what takes milliseconds: Wine and a loaded machine are slow at times.
inline constexpr uint32_t kPatienceMs = 10000;

// Sends a read request; true once at least `count` bytes wait in the channel's ring.
inline bool RequestReply(int32_t channel, uint32_t count) {
    const auto request = protocol::MakeReadRequest(0);
    return _VCI_WriteDevice(channel, request.data(), static_cast<uint32_t>(request.size())) == 1 &&
           vci::WaitReceived(channel, count, kPatienceMs);
}

// Up to maxCount waiting bytes, one value each.
inline std::vector<uint32_t> Take(int32_t channel, uint32_t maxCount) {
    // Never a null array, which the read refuses whatever maxCount says.
    std::vector<uint32_t> values(maxCount + 1);
    values.resize(VCI_ReadDevice(channel, VCI_SUB_CHANNEL, values.data(), maxCount, 0));
    return values;
}

// True when the values are bytes that form an image with a right checksum.
inline bool IsImage(const std::vector<uint32_t>& values) {
    std::vector<uint8_t> bytes;
    for (const uint32_t value : values) {
        if (value > 0xFF) {
            return false;
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes.size() == protocol::PARAMETER_IMAGE_SIZE &&
           protocol::CheckParameterChecksum(bytes.data(), bytes.size());
}

// Lets whatever is still on its way arrive.
inline void LetTheLineSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace veltrix::test
