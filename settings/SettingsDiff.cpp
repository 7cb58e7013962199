#include "settings/SettingsDiff.h"

#include <algorithm>

namespace veltrix::settings {

std::vector<SettingDifference> DifferencesBetween(const Settings& before, const Settings& after) {
    const size_t ranges = std::max(before.filters.size(), after.filters.size());
    const std::vector<KeyedValue> old = ValuesOf(before, ranges);
    const std::vector<KeyedValue> now = ValuesOf(after, ranges);
    std::vector<SettingDifference> differences;
    for (size_t i = 0; i < old.size(); ++i) {
        if (old[i].value != now[i].value) {
            differences.push_back({old[i].key, old[i].value, now[i].value});
        }
    }
    return differences;
}

}  // namespace veltrix::settings
