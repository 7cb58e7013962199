// Settings files: the settings by meaning and units as JSON, with the identity of the device they
// were read from. docs/settings-file.md describes the format, docs/settings-file.schema.json
// checks it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "settings/DeviceIdentity.h"
#include "settings/FileProblem.h"
#include "settings/NamedSettings.h"
#include "settings/SettingValues.h"
#include "settings/Settings.h"
#include "settings/SettingsDiff.h"

namespace veltrix::settings {

inline constexpr std::string_view FILE_FORMAT = "veltrix-settings";
inline constexpr uint32_t FILE_VERSION = 1;
// Objects and lists nest no deeper in a file that is read; a settings file needs five levels.
inline constexpr size_t NESTING_LIMIT = 64;

// The whole file as a JSON document, in the table's order; without a device, settings that come
// from no device, the file has no "device" section.
nlohmann::ordered_json SettingsDocument(const Settings& settings,
                                        const std::optional<DeviceIdentity>& device);
// SettingsDocument as text, two spaces per level, ending in a new line.
std::string WriteSettingsFile(const Settings& settings,
                              const std::optional<DeviceIdentity>& device);

// The settings a file names, or the first reason to refuse it. A file may name any of the
// settings; one the tools write names them all. The "device" section is not read: it only tells
// where the settings came from.
std::variant<NamedSettings, FileProblem> ReadSettingsFile(std::string_view text);

// What the file's "device" section holds.
nlohmann::ordered_json DeviceJson(const DeviceIdentity& device);
// A value as the file holds it; no value is null.
nlohmann::ordered_json ValueJson(const SettingValue& value);
// [{"setting": ..., "old": ..., "new": ...}, ...]
nlohmann::ordered_json DifferencesJson(const std::vector<SettingDifference>& differences);

// The settings a file names, each as the file holds it, in the table's order, as one compact JSON
// text: the same for the same settings however a file spells them (its layout and order of keys,
// "0x7ff" or "0x7FF", 250.0 or 250). Ranges are named as a list, with their count.
std::string CanonicalText(const NamedSettings& named);

}  // namespace veltrix::settings
