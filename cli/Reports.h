// The tables and JSON documents that commands print about devices.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

#include "cli/Console.h"
#include "cli/DeviceResult.h"
#include "settings/Settings.h"

namespace veltrix::cli {

// One row per device: port, serial number, what became of it.
std::string SummaryTable(const std::vector<DeviceResult>& results);

// The identity's values, one column each, one row per device that was read.
std::string IdentityTable(const std::vector<DeviceResult>& results);

// Every setting in use and its value, one row each.
std::string SettingsTable(const settings::Settings& settings);

// After a batch: each failed device's reason on stderr (unless `json`, whose lines say it), and
// the summary on stdout when there are several devices or `summaryAlways`.
void ReportEndOfBatch(Console& console, const std::vector<DeviceResult>& results, bool json,
                      bool summaryAlways);

// One JSON document on one line, with its newline. Bytes of a name that are not UTF-8 (a device
// path may hold any) become U+FFFD, so that the line is printed whatever the names.
std::string JsonLine(const nlohmann::ordered_json& document);

// {"port": ..., "status": N, "result": ...} and, once read, "device": {...}.
nlohmann::ordered_json DeviceJsonLine(const DeviceResult& result);

// The parts of two JSON documents that differ, each from its own side: objects are compared member
// by member, anything else (a list too) as a whole, and a member one side lacks is in the other's
// part only. Alike documents give two empty objects.
std::pair<nlohmann::ordered_json, nlohmann::ordered_json> PartsThatDiffer(
    const nlohmann::ordered_json& before, const nlohmann::ordered_json& after);

}  // namespace veltrix::cli
