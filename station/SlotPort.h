// A slot of the production line: the port a unit is plugged into, named by COM number or by a
// device path such as a /dev/serial/by-path/... name, which names the physical socket.
#pragma once

#include <cstdint>
#include <string>

namespace veltrix::station {

struct SlotPort {
    int32_t channel;         // the channel its port opens on
    std::string devicePath;  // empty: the entry of COM<channel>
    std::string name;        // as records name it: "COM3", or the path as given
};

// The path whose presence tells that a unit is plugged in: the device path, or COM<channel>'s
// entry.
std::string EntryOf(const SlotPort& port);

}  // namespace veltrix::station
