// Writing settings files: every value of ValuesOf() at its key's place in the document.
#include <charconv>
#include <nlohmann/json.hpp>

#include "settings/SettingsFile.h"
#include "settings/SettingsTable.h"

namespace veltrix::settings {

namespace {

using Json = nlohmann::ordered_json;

// The place of a key such as "filters.ranges[2].first" in the document, made where missing.
Json& PlaceOf(Json& document, std::string_view key) {
    Json* place = &document;
    // Each dotted part may carry one index. On a null value, operator[] makes an object for a name
    // and an array for an index, filling the array with nulls up to that index:
    // "filters.ranges[2].first" reaches document["filters"]["ranges"][2]["first"].
    while (!key.empty()) {
        const size_t dot = key.find('.');
        std::string_view part = key.substr(0, dot);
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
        const size_t bracket = part.find('[');
        place = &(*place)[std::string(part.substr(0, bracket))];
        if (bracket != std::string_view::npos) {
            size_t index = 0;
            std::from_chars(part.data() + bracket + 1, part.data() + part.size(), index);
            place = &(*place)[index];
        }
    }
    return *place;
}

}  // namespace

Json DeviceJson(const DeviceIdentity& device) {
    return Json{{"vendorId", HexText(device.vendorId, 4)},
                {"productType", HexText(device.productType, 4)},
                {"model", MODEL_NAME},
                {"hardwareVersion", device.hardwareVersion},
                {"firmwareVersion", device.firmwareVersion},
                {"serialNumber", SerialNumberText(device)}};
}

Json ValueJson(const SettingValue& value) {
    return std::visit(
        [](const auto& held) -> Json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, RawValue>) {
                // The same shape RawNumber reads back.
                return Json{{"raw", held.value}};
            } else {
                return held;
            }
        },
        value);
}

Json DifferencesJson(const std::vector<SettingDifference>& differences) {
    // Starting as an array makes an empty list of differences dump as [] rather than null.
    Json list = Json::array();
    for (const SettingDifference& difference : differences) {
        list.push_back({{"setting", difference.key},
                        {"old", ValueJson(difference.before)},
                        {"new", ValueJson(difference.after)}});
    }
    return list;
}

std::string CanonicalText(const NamedSettings& named) {
    const bool rangesNamed = named.Names(range_keys::List);
    Json canonical = Json::object();
    // Keys stay flat and dotted, and ordered_json keeps them in the table's order. Values come
    // from the parsed settings, so "0x7ff" and "0x7FF" both come out as HexText spells them.
    for (const KeyedValue& each : ValuesOf(named.settings)) {
        const bool isRangeField = each.key.starts_with(std::string(range_keys::List) + "[");
        if (isRangeField ? rangesNamed : named.Names(each.key)) {
            canonical[each.key] = ValueJson(each.value);
        }
    }
    if (rangesNamed) {
        // The count tells an empty list apart from ranges that are not named.
        canonical[std::string(range_keys::List)] = named.settings.filters.size();
    }
    return canonical.dump();
}

Json SettingsDocument(const Settings& settings, const std::optional<DeviceIdentity>& device) {
    // Format and version are set first so that they lead the file.
    Json document{{"format", FILE_FORMAT}, {"version", FILE_VERSION}};
    if (device) {
        document["device"] = DeviceJson(*device);
    }
    const std::string_view choiceOfRates = KeyOf(&Settings::customBitTiming);
    for (const KeyedValue& each : ValuesOf(settings)) {
        // Which pair of rates is in use shows by the section that is there.
        if (each.key != choiceOfRates && !std::holds_alternative<std::monostate>(each.value)) {
            // Values with no part, such as the unused pair of rates, are left out. Only the
            // section in use appears, and the reader recovers the choice from it.
            PlaceOf(document, each.key) = ValueJson(each.value);
        }
    }
    Json& ranges = PlaceOf(document, range_keys::List);
    // With no ranges, PlaceOf leaves a null at the list's place. It becomes [], so every written
    // file names the ranges, even when there are none.
    if (ranges.is_null()) {
        ranges = Json::array();
    }
    return document;
}

std::string WriteSettingsFile(const Settings& settings,
                              const std::optional<DeviceIdentity>& device) {
    return SettingsDocument(settings, device).dump(2) + "\n";
}

}  // namespace veltrix::settings
