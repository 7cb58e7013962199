// One unit's job, start to end: open, read, back up and write only if it differs, the device's
// time to store, verify, close. An attempt that fails before its write is sent is tried again
// while the unit is still there; once a write was sent, whatever follows is final.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "settings/DeviceIdentity.h"
#include "settings/NamedSettings.h"
#include "station/SlotPort.h"
#include "station/StationEvents.h"
#include "station/UnitRecord.h"

namespace veltrix::station {

struct JobPlan {
    const SlotPort& port;
    const settings::NamedSettings& settings;
    const std::filesystem::path& backups;
    uint32_t retries;                      // attempts after the first
    std::chrono::milliseconds retryPause;  // before each of them: the unit's settle time
};

// What the job tells the station as it goes.
class JobProgress {
  public:
    virtual ~JobProgress() = default;
    virtual void Show(SlotState state, uint32_t attempt) = 0;
    virtual void Identified(const settings::DeviceIdentity& device) = 0;
    // True once the station stops: no further attempt.
    virtual bool Stopping() const = 0;
};

// Fills the record's outcome and everything the job learns: the device, the changes, the
// backup, the attempts, and the durations but the settle time.
void RunJob(const JobPlan& plan, JobProgress& progress, UnitRecord& record);

}  // namespace veltrix::station
