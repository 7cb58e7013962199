// What writing a settings file to one device comes to, worked out from what the device holds:
// the front ends that write (the command line, the production line) decide by it whether to
// back up and write, and show its changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/ParameterImage.h"
#include "settings/NamedSettings.h"
#include "settings/SettingsDiff.h"

namespace veltrix::settings {

// A byte that no setting carries, changed by a write all the same.
struct ByteChange {
    size_t offset;
    uint8_t before;
    uint8_t after;

    bool operator==(const ByteChange&) const = default;
};

struct WritePlan {
    protocol::ParameterImage target;  // what the device is to hold from byte 15 on
    std::vector<SettingDifference> changes;
    std::vector<ByteChange> bytesRewritten;
    bool differs = false;  // bytes 15 to 239 differ: the device needs the write
};

// The device's own settings with the file's over them, as a write sends them.
WritePlan PlanWrite(const NamedSettings& file, const protocol::ParameterImage& held);

}  // namespace veltrix::settings
