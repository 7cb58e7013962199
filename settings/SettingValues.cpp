/*
 * Turns settings into a flat list of keyed values. Each table row goes through a Collector
 * visitor, then each filter range adds four entries under "<list>[i].<field>" keys. Values outside
 * a row's items or bounds come out as RawValue so they can be shown as they are. Rows not in use
 * come out as an empty value.
 */
#include "settings/SettingValues.h"

#include <algorithm>
#include <cstdio>

#include "settings/SettingsTable.h"

namespace veltrix::settings {

namespace {

SettingValue ValueOfItem(uint8_t byte, std::span<const Token> items) {
    // The byte indexes the row's items directly, so with three items byte 2 gives the third token
    // and byte 5 gives RawValue{5}.
    if (byte < items.size()) {
        return ValueOfToken(items[byte]);
    }
    return RawValue{byte};
}

struct Collector {
    const Settings& settings;
    std::vector<KeyedValue>& values;

    void Add(std::string_view key, SettingValue value) const {
        values.push_back({std::string(key), std::move(value)});
    }
    template <typename E>
    void operator()(const ListSetting<E>& list) const {
        if (!InUse(list.use, settings)) {
            // A default value stands for a row not in use; its key is still listed.
            return Add(list.key, {});
        }
        Add(list.key, ValueOfItem(static_cast<uint8_t>(settings.*list.member), list.items));
    }
    void operator()(const TickSetting& tick) const { Add(tick.key, settings.*tick.member); }
    template <typename T>
    void operator()(const NumberSetting<T>& number) const {
        if (!InUse(number.use, settings)) {
            return Add(number.key, {});
        }
        const T value = settings.*number.member;
        // Bounds are checked before formatting, so a value out of bounds never reaches the decimal
        // or hex forms.
        if (value < number.least || value > number.most) {
            return Add(number.key, RawValue{value});
        }
        switch (number.format) {
            case NumberFormat::Decimal:
                return Add(number.key, uint32_t{value});
            case NumberFormat::Hex:
                return Add(number.key, HexText(value));
            case NumberFormat::Hex8:
                return Add(number.key, HexText(value, 8));
        }
    }
};

}  // namespace

std::vector<KeyedValue> ValuesOf(const Settings& settings, size_t rangeSlots) {
    std::vector<KeyedValue> values;
    ForEachSetting(Collector{settings, values});
    // The loop runs to the larger of rangeSlots and the filter count: with 2 filters and 4 slots,
    // slots 2 and 3 give empty values for each of their four fields.
    for (size_t i = 0; i < std::max(rangeSlots, settings.filters.size()); ++i) {
        const bool there = i < settings.filters.size();
        const auto valueOf = [&](auto get) {
            return there ? SettingValue(get(settings.filters[i])) : SettingValue{};
        };
        values.push_back({RangeFieldKey(i, range_keys::Port), valueOf([](const FilterEntry& e) {
                              return ValueOfItem(e.port, items::FilterPorts);
                          })});
        values.push_back({RangeFieldKey(i, range_keys::Frame), valueOf([](const FilterEntry& e) {
                              return ValueOfItem(static_cast<uint8_t>(e.frameType),
                                                 items::FrameTypes);
                          })});
        values.push_back({RangeFieldKey(i, range_keys::First),
                          valueOf([](const FilterEntry& e) { return HexText(e.first); })});
        values.push_back({RangeFieldKey(i, range_keys::Last),
                          valueOf([](const FilterEntry& e) { return HexText(e.last); })});
    }
    return values;
}

SettingValue ValueOfToken(const Token& token) {
    return std::visit(
        [](auto item) -> SettingValue {
            // A string_view token is copied into a std::string, and the other alternatives pass
            // through unchanged.
            if constexpr (std::is_same_v<decltype(item), std::string_view>) {
                return std::string(item);
            } else {
                return item;
            }
        },
        token);
}

std::string RangeFieldKey(size_t range, std::string_view field) {
    std::string key(range_keys::List);
    key += '[';
    key += std::to_string(range);
    key += "].";
    key += field;
    return key;
}

std::string HexText(uint32_t value, int digits) {
    char text[16];
    // The star takes the width from digits, zero-padded: HexText(0x1A, 8) gives "0x0000001A", and
    // a value wider than digits is not cut.
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

}  // namespace veltrix::settings
