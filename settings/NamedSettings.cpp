/*
 * Tracks which table keys a settings value names, and lays the named settings over a base key by
 * key through the settings table. The filter ranges are named, and replaced, only as a whole list.
 */
#include "settings/NamedSettings.h"

#include <algorithm>

#include "settings/SettingsTable.h"

namespace veltrix::settings {

bool NamedSettings::Names(std::string_view key) const {
    return std::find(named.begin(), named.end(), key) != named.end();
}

bool NamedSettings::NamesAll() const {
    const std::vector<std::string_view> every = EveryKey();
    return std::all_of(every.begin(), every.end(),
                       [this](std::string_view key) { return Names(key); });
}

std::vector<std::string_view> EveryKey() {
    std::vector<std::string_view> keys;
    ForEachSetting([&](const auto& setting) { keys.push_back(setting.key); });
    keys.push_back(range_keys::List);
    return keys;
}

NamedSettings AllOf(const Settings& settings) {
    return {settings, EveryKey()};
}

Settings Overlaid(const NamedSettings& over, const Settings& base) {
    Settings overlaid = base;
    ForEachSetting([&](const auto& setting) {
        // Names is a linear search, so an overlay costs rows times named keys; a name that matches
        // no table key changes nothing.
        if (over.Names(setting.key)) {
            overlaid.*setting.member = over.settings.*setting.member;
        }
    });
    if (over.Names(range_keys::List)) {
        overlaid.filters = over.settings.filters;
    }
    return overlaid;
}

}  // namespace veltrix::settings
