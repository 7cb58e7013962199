/*
 * Keeps the station's channels in one file-local list: StationTakes replaces it wholesale,
 * StationReleases empties it, and StationUses searches it linearly.
 */
#include "window/StationSlots.h"

#include <algorithm>

namespace window {

namespace {

std::vector<int32_t> stationChannels;

}  // namespace

bool StationUses(int32_t channel) {
    return std::find(stationChannels.begin(), stationChannels.end(), channel) !=
           stationChannels.end();
}

void StationTakes(const std::vector<int32_t>& channels) {
    stationChannels = channels;
}

void StationReleases() {
    stationChannels.clear();
}

}  // namespace window
