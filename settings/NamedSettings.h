// Settings that name only some of the table. A settings file may hold any of them: what it does not
// name is left as each device has it, so a file written before a setting existed still restores,
// and a fleet can change one setting alone.
#pragma once

#include <string_view>
#include <vector>

#include "settings/Settings.h"

namespace veltrix::settings {

struct NamedSettings {
    Settings settings;  // the named settings hold their values, the others a new device's
    // Keys of the settings table in its order, and range_keys::List for the filter ranges as a
    // whole. The choice of rates (can.customBitTiming) is named with either pair of rates, and so
    // is the pair not in use, which takes no part.
    std::vector<std::string_view> named;

    bool Names(std::string_view key) const;
    // True when every setting is named: a file the tools wrote, or a device.
    bool NamesAll() const;

    bool operator==(const NamedSettings&) const = default;
};

// Every key a file can name: each row of the table, then the filter ranges.
std::vector<std::string_view> EveryKey();

// All of `settings`, named.
NamedSettings AllOf(const Settings& settings);

// `base` with the settings that `over` names in their place: what a write of a file sends to a
// device that holds `base`.
Settings Overlaid(const NamedSettings& over, const Settings& base);

}  // namespace veltrix::settings
