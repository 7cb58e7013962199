// What the station tells its front end (a terminal board, a window's tiles) while it runs: each
// slot's state, each unit's record, and the shift's counts. Data only, no texts for people: the
// front end spells them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <system_error>

#include "settings/DeviceIdentity.h"
#include "station/UnitRecord.h"

namespace veltrix::station {

enum class SlotState {
    Armed,           // no unit: the next one plugged in gets a job
    PresentAtStart,  // a unit was there before the station started: never written, waits for
                     // it to go
    Settling,        // a unit just appeared: given its settle time
    Opening,
    Reading,
    BackingUp,
    Writing,
    Waiting,  // the device stores what was written
    Verifying,
    Retrying,  // an attempt failed before its write; the next one follows its settle time
    Passed,    // written, or already right; re-armed once the unit is unplugged
    Failed,    // see the record; re-armed once the unit is unplugged
};

struct SlotStatus {
    size_t slot;  // its place among the station's slots
    SlotState state;
    uint32_t attempt = 0;                              // 1 on the first try, while a job runs
    std::optional<settings::DeviceIdentity> device{};  // once read
    std::optional<Failure> failure{};                  // when Failed
};

struct Counts {
    size_t passed = 0;
    size_t failed = 0;
};

// The shift's pace: units done (passed or failed) per hour since it began; 0 before any time.
inline double UnitsPerHour(const Counts& counts, std::chrono::steady_clock::duration elapsed) {
    const double hours = std::chrono::duration<double, std::ratio<3600>>(elapsed).count();
    return hours > 0 ? static_cast<double>(counts.passed + counts.failed) / hours : 0.0;
}

// Called from the station's threads, one call at a time, while the station holds its own lock:
// an observer may call Stop() and LogPath(), and must hand anything slower (a window's repaint)
// to its own thread rather than wait for it.
class StationObserver {
  public:
    virtual ~StationObserver() = default;
    virtual void SlotChanged(const SlotStatus& status) = 0;
    // After the record was appended to the log; `logError` says why it could not be.
    virtual void UnitRecorded(const UnitRecord& record, const std::error_code& logError) = 0;
    virtual void CountsChanged(const Counts& counts) = 0;
};

}  // namespace veltrix::station
