// Where two sets of settings differ, setting by setting, in a settings file's units.
#pragma once

#include <string>
#include <vector>

#include "settings/NamedSettings.h"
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

// Two sets that may each name only some settings (a settings file may): compared where both name
// a setting, and what only one of them names listed by key (the filter ranges as one).
struct Comparison {
    std::vector<SettingDifference> differences;
    std::vector<std::string> onlyBefore;
    std::vector<std::string> onlyAfter;
};
Comparison Compare(const NamedSettings& before, const NamedSettings& after);

}  // namespace veltrix::settings
