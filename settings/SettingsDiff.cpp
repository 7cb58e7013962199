/*
 * Compares two sets of settings by turning each into keyed values through ValuesOf, in the table's
 * order, and walking the two lists side by side. DifferencesBetween reports each key whose value
 * changed. Compare also weighs which settings each side names, and takes every filter-range field
 * under the ranges' list key.
 */
#include "settings/SettingsDiff.h"

#include <algorithm>

#include "settings/SettingsTable.h"

namespace veltrix::settings {

std::vector<SettingDifference> DifferencesBetween(const Settings& before, const Settings& after) {
    // Both lists are padded to the larger range count, so they hold the same keys at the same
    // positions: with one range before and three after, ranges 1 and 2 have no value before.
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

namespace {

// What a file names a value under: its key, or for a field of a filter range the ranges' list.
std::string_view NamedAs(std::string_view key) {
    return key.starts_with(range_keys::List) ? range_keys::List : key;
}

void AddOnce(std::vector<std::string>& keys, std::string_view key) {
    // Only a repeat of the last key is dropped; that is enough because the range fields of
    // ValuesOf all stand together at its end.
    if (keys.empty() || keys.back() != key) {
        keys.emplace_back(key);
    }
}

}  // namespace

Comparison Compare(const NamedSettings& before, const NamedSettings& after) {
    const size_t ranges = std::max(before.settings.filters.size(), after.settings.filters.size());
    const std::vector<KeyedValue> old = ValuesOf(before.settings, ranges);
    const std::vector<KeyedValue> now = ValuesOf(after.settings, ranges);
    Comparison comparison;
    for (size_t i = 0; i < old.size(); ++i) {
        const std::string_view named = NamedAs(old[i].key);
        const bool inBefore = before.Names(named);
        const bool inAfter = after.Names(named);
        // A setting named on both sides with equal values, or named on neither side, adds nothing.
        if (inBefore && inAfter && old[i].value != now[i].value) {
            comparison.differences.push_back({old[i].key, old[i].value, now[i].value});
        } else if (inBefore && !inAfter) {
            AddOnce(comparison.onlyBefore, named);
        } else if (inAfter && !inBefore) {
            AddOnce(comparison.onlyAfter, named);
        }
    }
    return comparison;
}

}  // namespace veltrix::settings
