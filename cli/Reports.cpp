/*
 * Builds tables and JSON about batch results. Each table is a vector of TableRows, starting with
 * its header, that is handed to TextTable. PartsThatDiffer walks two documents through
 * AddPartsThatDiffer, which calls PartsThatDiffer again for nested objects. ReportEndOfBatch
 * prints failures to stderr and the summary to stdout.
 */
#include "cli/Reports.h"

#include <nlohmann/json.hpp>

#include "cli/Messages.h"
#include "cli/TextTable.h"
#include "settings/SettingsFile.h"
#include "wording/SettingTexts.h"

namespace veltrix::cli {

namespace {

std::string JsonText(const nlohmann::ordered_json& value) {
    // A string shows unquoted in a table; any other value shows as dumped JSON, so the number 5
    // gives "5" and the string x gives x.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string SerialOf(const DeviceResult& result) {
    // A device that was never read shows the placeholder for no value.
    return result.identity ? settings::SerialNumberText(*result.identity) : wording::NO_VALUE;
}

void AddPartsThatDiffer(const nlohmann::ordered_json& before, const nlohmann::ordered_json& after,
                        nlohmann::ordered_json& beforePart, nlohmann::ordered_json& afterPart) {
    for (const auto& [key, value] : before.items()) {
        if (!after.contains(key)) {
            beforePart[key] = value;
        } else if (const nlohmann::ordered_json& other = after[key];
                   value.is_object() && other.is_object()) {
            auto [inner, otherInner] = PartsThatDiffer(value, other);
            if (!inner.empty()) {
                beforePart[key] = std::move(inner);
            }
            if (!otherInner.empty()) {
                afterPart[key] = std::move(otherInner);
            }
        } else if (value != other) {
            beforePart[key] = value;
            afterPart[key] = other;
        }
    }
    for (const auto& [key, value] : after.items()) {
        // Members found only in after go to after's part.
        if (!before.contains(key)) {
            afterPart[key] = value;
        }
    }
}

}  // namespace

std::string SummaryTable(const std::vector<DeviceResult>& results) {
    std::vector<TableRow> rows{{"port", "serialNumber", "result"}};
    for (const DeviceResult& result : results) {
        rows.push_back({result.target.label, SerialOf(result), OutcomeText(result)});
    }
    return TextTable(rows);
}

std::string IdentityTable(const std::vector<DeviceResult>& results) {
    std::vector<TableRow> rows{{"port"}};
    // The header keys come from DeviceJson of a default identity, and each row is filled in the
    // order DeviceJson gives its keys.
    const nlohmann::ordered_json columns = settings::DeviceJson({});
    for (const auto& [key, value] : columns.items()) {
        rows[0].push_back(key);
    }
    for (const DeviceResult& result : results) {
        // Devices that were never read are left out of the table.
        if (result.identity) {
            TableRow row{result.target.label};
            const nlohmann::ordered_json identity = settings::DeviceJson(*result.identity);
            for (const auto& [key, value] : identity.items()) {
                row.push_back(JsonText(value));
            }
            rows.push_back(row);
        }
    }
    return TextTable(rows);
}

std::string SettingsTable(const settings::Settings& settings) {
    std::vector<TableRow> rows{{"setting", "value"}};
    for (const settings::KeyedValue& each : settings::ValuesOf(settings)) {
        // Settings holding monostate are not in use and get no row.
        if (!std::holds_alternative<std::monostate>(each.value)) {
            rows.push_back({each.key, wording::ValueText(each.value)});
        }
    }
    return TextTable(rows);
}

void ReportEndOfBatch(Console& console, const std::vector<DeviceResult>& results, bool json,
                      bool summaryAlways) {
    if (json) {
        return;
    }
    for (const DeviceResult& result : results) {
        const ExitStatus status = StatusOf(result);
        // Done and Differences are not failures, so only other statuses get a line on stderr.
        if (status != ExitStatus::Done && status != ExitStatus::Differences) {
            console.Error(result.target.label + ": " + OutcomeText(result));
        }
    }
    // A single device gets its summary only when asked, since its failure was already told above.
    if (results.size() > 1 || summaryAlways) {
        // Appended to a blank line: GCC 12 at -O3 warns falsely (-Wrestrict) on "text" + string.
        std::string text = "\n";
        text += SummaryTable(results);
        console.Data(text);
    }
}

std::string JsonLine(const nlohmann::ordered_json& document) {
    // An indent of -1 gives one line, and the replace handler substitutes U+FFFD for invalid UTF-8
    // instead of throwing.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

nlohmann::ordered_json DeviceJsonLine(const DeviceResult& result) {
    nlohmann::ordered_json line{{"port", result.target.label},
                                {"status", static_cast<int>(StatusOf(result))},
                                {"result", OutcomeText(result)}};
    if (result.identity) {
        line["device"] = settings::DeviceJson(*result.identity);
    }
    return line;
}

std::pair<nlohmann::ordered_json, nlohmann::ordered_json> PartsThatDiffer(
    const nlohmann::ordered_json& before, const nlohmann::ordered_json& after) {
    // Both parts start as empty objects, so alike documents give {} rather than null.
    std::pair parts{nlohmann::ordered_json::object(), nlohmann::ordered_json::object()};
    AddPartsThatDiffer(before, after, parts.first, parts.second);
    return parts;
}

}  // namespace veltrix::cli
