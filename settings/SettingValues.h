// Each setting's value as a settings file states it: in the file's units, or as the raw number the
// device holds where that number means nothing in its list or range.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "settings/Settings.h"
#include "settings/SettingsTable.h"

namespace veltrix::settings {

struct RawValue {
    uint32_t value;
    bool operator==(const RawValue&) const = default;
};

// monostate: the setting takes no part (the unused pair of CAN rates, a filter range not there).
// A string is a list's word or hexadecimal text; a number is in the file's unit.
using SettingValue = std::variant<std::monostate, std::string, uint32_t, bool, RawValue>;

struct KeyedValue {
    std::string key;
    SettingValue value;
};

// Every setting of the table in its order, then the four fields of each filter range. Ranges from
// the settings' own count up to `rangeSlots` are there with no value, so that two settings give
// the same keys.
std::vector<KeyedValue> ValuesOf(const Settings& settings, size_t rangeSlots = 0);

// A list item's meaning as a value.
SettingValue ValueOfToken(const Token& token);

// "filters.ranges[2].first"
std::string RangeFieldKey(size_t range, std::string_view field);

// "0x" and at least `digits` upper-case hexadecimal digits: identifiers and bit-timing words.
std::string HexText(uint32_t value, int digits = 1);

}  // namespace veltrix::settings
