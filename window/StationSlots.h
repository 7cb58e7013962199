// The channels of the ports that the window's production line works on while it runs,
// program-wide as the window's open port is: the window neither probes nor opens them, since the
// station's jobs open them in this same process.
#pragma once

#include <cstdint>
#include <vector>

namespace window {

bool StationUses(int32_t channel);

// The production line calls these as its station starts and ends.
void StationTakes(const std::vector<int32_t>& channels);
void StationReleases();

}  // namespace window
