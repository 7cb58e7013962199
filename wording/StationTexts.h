// The production line as people read it, on the command line's board and in a window's tiles: a
// slot's state, why a unit failed, what became of it.
#pragma once

#include <optional>
#include <string>

#include "station/StationEvents.h"
#include "station/UnitRecord.h"

namespace veltrix::wording {

// "idle", "settling", "writing", "PASS", "FAIL".
std::string SlotStateText(station::SlotState state);

// Short enough for a slot's line: "removed during write: unknown whether it stored the
// settings".
std::string FailureText(station::Failure failure);

// What became of a unit: "written", "already right", "no answer".
std::string UnitOutcomeText(station::Outcome outcome,
                            const std::optional<station::Failure>& failure);

// The same with what the record knows beyond it: why the port did not open, how much of a reply
// came, where the read-back differs, why the backup was not saved.
std::string RecordOutcomeText(const station::UnitRecord& record);

}  // namespace veltrix::wording
