// A unit's record as the log holds it: one JSON object on one line. The names of outcomes,
// failures and states here are the log's and the events', read back by `veltrix report` and by
// scripts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "station/StationEvents.h"
#include "station/UnitRecord.h"

namespace veltrix::station {

// One line, ending in its new line.
std::string RecordLine(const UnitRecord& record);

// What a shift's report needs of a record.
struct LoggedUnit {
    std::string time;          // ISO 8601, UTC: "2025-06-12T14:30:05.123Z"
    std::string serialNumber;  // empty when the unit was never read
    std::string port;          // "COM3", or the slot's entry
    std::string settingsFile;
    Outcome outcome = Outcome::Failed;
    std::optional<Failure> failure{};
};

// Nothing for a line that is no record.
std::optional<LoggedUnit> ReadRecordLine(std::string_view line);

// The log's names: "written", "already-right", "failed"; "no-answer", "removed-during-write".
std::string_view OutcomeName(Outcome outcome);
std::string_view FailureName(Failure failure);

// The events' names of a slot's states: "armed", "settling", "passed".
std::string_view SlotStateName(SlotState state);

// "2025-06-12T14:30:05.123Z"
std::string UtcText(std::chrono::system_clock::time_point time);

}  // namespace veltrix::station
