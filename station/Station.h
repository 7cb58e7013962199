// The production line's engine: it watches its slots, gives every unit plugged into an armed
// slot one job, records it, and re-arms the slot once the unit is unplugged. A unit that was
// there before the station started is never written: its slot waits for it to go. No Qt and no
// texts for people: a front end follows it through a StationObserver.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "settings/NamedSettings.h"
#include "station/PortWatcher.h"
#include "station/SlotPort.h"
#include "station/StationEvents.h"

namespace veltrix::station {

struct StationOptions {
    std::vector<SlotPort> slots;  // at most one per channel
    settings::NamedSettings settings;
    std::string settingsFile;  // its name, for the records
    std::filesystem::path backups;
    std::filesystem::path logFile;       // empty: the UTC day's file in logDirectory
    std::filesystem::path logDirectory;  // see DayLog
    uint32_t retries = 1;
    // A port that just appeared is often not ready yet: its unit's job starts this much later.
    std::chrono::milliseconds settle{500};
    size_t count = 0;  // stop after this many units; 0: no limit
};

class Station {
  public:
    Station(StationOptions options, StationObserver& observer);
    // Stops and waits for the jobs under way.
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // Works until Stop() or the count of units, then returns once every job under way has
    // verified its write and written its record.
    void Run();
    // From any thread: no job starts from now on.
    void Stop();
    // The log that a unit's record goes to now: the --log file, or the UTC day's.
    std::filesystem::path LogPath() const;

  private:
    struct Slot;
    class Progress;
    using Clock = std::chrono::steady_clock;

    // With mutex_ held: the slot's next state for its port's presence.
    void Step(Slot& slot, bool present, bool wentAway, Clock::time_point now);
    void SetState(Slot& slot, SlotState state);
    void StartJob(Slot& slot, Clock::time_point now);
    bool MayStartJobs() const;
    Clock::time_point NextDeadline();
    // On the job's own thread.
    void RunSlotJob(Slot& slot, std::chrono::milliseconds settle);
    void EndJob(Slot& slot, const UnitRecord& record, const std::error_code& logError);
    void Tell(const SlotStatus& status);
    // The log that a record made at `time` goes to.
    std::filesystem::path LogPathAt(std::chrono::system_clock::time_point time) const;

    const StationOptions options_;
    const std::string settingsSha256_;
    const std::string host_;
    StationObserver& observer_;
    std::mutex observerMutex_;  // one call at a time

    std::atomic<bool> stopping_{false};
    std::mutex mutex_;  // guards the slots, the counts and the jobs under way
    std::vector<Slot> slots_;
    Counts counts_;
    size_t running_ = 0;
    std::unique_ptr<PortWatcher> watcher_;
};

}  // namespace veltrix::station
