// Where two sets of settings differ, setting by setting, in a settings file's units.
#pragma once

#include <string>
#include <vector>

#include "settings/SettingValues.h"

namespace veltrix::settings {

struct SettingDifference {
    std::string key;
    SettingValue before;  // no value: the setting takes no part before
    SettingValue after;

    bool operator==(const SettingDifference&) const = default;
};

// In the order of the table, then the filter ranges; empty when the two are alike.
std::vector<SettingDifference> DifferencesBetween(const Settings& before, const Settings& after);

}  // namespace veltrix::settings
