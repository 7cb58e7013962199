// veltrix report: a shift from the production line's logs. One row per unit, by serial number:
// its last record counts, with how many times it was tried.
#include <algorithm>
#include <map>

#include "cli/Messages.h"
#include "cli/TextTable.h"
#include "cli/commands/Commands.h"
#include "settings/FileAccess.h"
#include "station/RecordJson.h"
#include "wording/SettingTexts.h"
#include "wording/StationTexts.h"

namespace veltrix::cli {

namespace {

// A shift's log is a line of a kilobyte or so per unit.
constexpr size_t LOG_LIMIT = 256 * 1024 * 1024;

struct Unit {
    station::LoggedUnit last;
    size_t tries = 0;
};

bool Passed(const station::LoggedUnit& unit) {
    return unit.outcome != station::Outcome::Failed;
}

std::string ResultText(const station::LoggedUnit& unit) {
    const std::string outcome = wording::UnitOutcomeText(unit.outcome, unit.failure);
    return (Passed(unit) ? "PASS (" : "FAIL (") + outcome + ")";
}

// A field as CSV holds it: quoted where it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

// Every record of the logs, oldest first; nothing after saying why a log cannot be read.
std::optional<std::vector<station::LoggedUnit>> ReadLogs(Console& console,
                                                         const std::vector<std::string>& logs) {
    std::vector<station::LoggedUnit> records;
    for (const std::string& log : logs) {
        const settings::FileText file = settings::ReadFileText(log, LOG_LIMIT);
        if (file.failure != settings::ReadFailure::None) {
            console.Error(log + ": " + wording::ReadFailureText(file));
            return std::nullopt;
        }
        size_t unreadable = 0;
        for (size_t start = 0; start < file.text.size();) {
            const size_t end = std::min(file.text.find('\n', start), file.text.size());
            const std::string_view line(file.text.data() + start, end - start);
            start = end + 1;
            if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
                continue;
            }
            if (auto record = station::ReadRecordLine(line)) {
                records.push_back(std::move(*record));
            } else {
                ++unreadable;
            }
        }
        if (unreadable > 0) {
            console.Error(log + ": " + std::to_string(unreadable) +
                          " line(s) are no unit's record, left out");
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return records;
}

// By serial number; a unit that was never read is a unit of its own.
std::vector<Unit> UnitsOf(const std::vector<station::LoggedUnit>& records) {
    std::map<std::string, Unit> bySerial;
    std::vector<Unit> unread;
    for (const station::LoggedUnit& record : records) {
        Unit& unit =
            record.serialNumber.empty() ? unread.emplace_back() : bySerial[record.serialNumber];
        unit.last = record;
        ++unit.tries;
    }
    std::vector<Unit> units;
    for (auto& [serial, unit] : bySerial) {
        units.push_back(std::move(unit));
    }
    units.insert(units.end(), unread.begin(), unread.end());
    return units;
}

}  // namespace

ExitStatus RunReport(Console& console, const std::vector<std::string>& logs, bool csv) {
    const auto records = ReadLogs(console, logs);
    if (!records) {
        return ExitStatus::Usage;
    }
    const std::vector<Unit> units = UnitsOf(*records);
    std::vector<TableRow> rows{{"serialNumber", "result", "tries", "time", "port", "settingsFile"}};
    size_t passed = 0;
    for (const Unit& unit : units) {
        passed += Passed(unit.last) ? 1 : 0;
        rows.push_back({unit.last.serialNumber.empty() ? wording::NO_VALUE : unit.last.serialNumber,
                        ResultText(unit.last), std::to_string(unit.tries), unit.last.time,
                        unit.last.port, unit.last.settingsFile});
    }
    const std::string counts = "units " + std::to_string(units.size()) + ", passed " +
                               std::to_string(passed) + ", failed " +
                               std::to_string(units.size() - passed) + "\n";
    if (!csv) {
        console.Data(TextTable(rows) + "\n" + counts);
        return ExitStatus::Done;
    }
    std::string text;
    for (const TableRow& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            text += (i > 0 ? "," : "") + CsvField(row[i]);
        }
        text += "\r\n";
    }
    console.Data(text);
    console.Note(counts.substr(0, counts.size() - 1));
    return ExitStatus::Done;
}

}  // namespace veltrix::cli
