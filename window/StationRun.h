// The production line as the window runs it: the station's engine on a worker thread, holding
// its slots' locks, and what the engine tells handed to the window's thread. The engine tells it
// from its own threads while it holds its lock: nothing here waits for the window.
#pragma once

#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>

#include "station/SlotLocks.h"
#include "station/Station.h"

class QObject;

namespace window {

// Each runs on the thread of the run's context object, queued after the engine told it.
struct StationHandlers {
    std::function<void(const veltrix::station::SlotStatus&)> slotChanged;
    std::function<void(const veltrix::station::UnitRecord&, const std::error_code&)> unitRecorded;
    std::function<void(const veltrix::station::Counts&)> countsChanged;
    // The engine has returned: every job under way was verified and recorded.
    std::function<void()> ended;
};

class StationRun : private veltrix::station::StationObserver {
  public:
    // Starts at once; the locks are held as long as the run lives. `context` outlives the run.
    StationRun(veltrix::station::StationOptions options, veltrix::station::SlotLocks locks,
               QObject& context, StationHandlers handlers);
    // Stops as Stop() does and waits for the jobs under way.
    ~StationRun() override;
    StationRun(const StationRun&) = delete;
    StationRun& operator=(const StationRun&) = delete;

    // No job starts from now on; the ones under way finish, then `ended` follows.
    void Stop();
    std::filesystem::path LogPath() const;

  private:
    void SlotChanged(const veltrix::station::SlotStatus& status) override;
    void UnitRecorded(const veltrix::station::UnitRecord& record,
                      const std::error_code& logError) override;
    void CountsChanged(const veltrix::station::Counts& counts) override;

    QObject& context_;
    const StationHandlers handlers_;
    veltrix::station::SlotLocks locks_;
    veltrix::station::Station engine_;
    std::thread worker_;
};

}  // namespace window
