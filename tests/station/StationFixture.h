// Units plugged into and unplugged from the COM slots of a private port directory, a settings
// file, and state (backups, records, locks) in private directories; the station in this process
// or veltrix watch as its program.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "protocol/Transactions.h"
#include "settings/ImageMapping.h"
#include "settings/NamedSettings.h"
#include "settings/SettingsFile.h"
#include "sim/PluggableDevice.h"
#include "station/Station.h"
#include "tests/cli/CliFixture.h"
#include "tests/station/WantedSettings.h"
#include "tests/support/DeviceIo.h"

namespace veltrix::test {

using namespace std::chrono_literals;
using station::SlotState;

// What the station tells, kept for the test to wait on.
class RecordingObserver : public station::StationObserver {
  public:
    // Keeps only the latest state of each slot; notify_all wakes every waiting Await call to check
    // again.
    void SlotChanged(const station::SlotStatus& status) override {
        std::lock_guard lock(mutex_);
        states_[status.slot] = status.state;
        changed_.notify_all();
    }
    // Records are kept in order of arrival; a non-empty error, such as a log that could not be
    // written, adds one to logErrors_.
    void UnitRecorded(const station::UnitRecord& record, const std::error_code& error) override {
        std::lock_guard lock(mutex_);
        records_.push_back(record);
        logErrors_ += error ? 1 : 0;
        changed_.notify_all();
    }
    // The counts are replaced whole, so counts_ holds the latest ones told.
    void CountsChanged(const station::Counts& counts) override {
        std::lock_guard lock(mutex_);
        counts_ = counts;
        changed_.notify_all();
    }

    // True once the slot is in `state`; false after kPatienceMs.
    bool AwaitState(size_t slot, SlotState state) {
        std::unique_lock lock(mutex_);
        // wait_for with a predicate returns the predicate's value at the end, so true means the
        // slot was in `state` when checked, even just at the deadline.
        return changed_.wait_for(lock, kPatienceMs * 1ms,
                                 [&] { return states_.count(slot) && states_[slot] == state; });
    }
    // True once at least `count` records have come; later ones do not undo it.
    bool AwaitRecords(size_t count, std::chrono::milliseconds patience = kPatienceMs * 1ms) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, patience, [&] { return records_.size() >= count; });
    }
    // True once `passed` units passed; false after kPatienceMs.
    bool AwaitPassed(size_t passed) {
        std::unique_lock lock(mutex_);
        // Compares for equality, so a passed count already beyond `passed` also gives false.
        return changed_.wait_for(lock, kPatienceMs * 1ms, [&] { return counts_.passed == passed; });
    }
    // Copies under the lock, so the caller reads a snapshot without holding it.
    std::vector<station::UnitRecord> Records() {
        std::lock_guard lock(mutex_);
        return records_;
    }
    station::Counts Counts() {
        std::lock_guard lock(mutex_);
        return counts_;
    }
    size_t LogErrors() {
        std::lock_guard lock(mutex_);
        return logErrors_;
    }
    // For another station.
    void Reset() {
        std::lock_guard lock(mutex_);
        states_.clear();
        records_.clear();
        counts_ = {};
        logErrors_ = 0;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<size_t, SlotState> states_;
    std::vector<station::UnitRecord> records_;
    station::Counts counts_;
    size_t logErrors_ = 0;
};

// Counts only the write requests a unit parsed in full; rejected writes and other items do not
// count.
inline size_t WritesIn(const std::vector<sim::ParsedItem>& received) {
    return static_cast<size_t>(std::count_if(
        received.begin(), received.end(),
        [](const auto& item) { return std::holds_alternative<sim::WriteRequest>(item); }));
}

class StationFixture : public CliFixture {
  protected:
    // Points XDG_RUNTIME_DIR into the work directory before any station runs, and writes the
    // wanted settings file that stations are given.
    StationFixture() {
        ::setenv("XDG_RUNTIME_DIR", (work_ / "run").c_str(), 1);
        WriteText(SettingsFile(), settings::WriteSettingsFile(WantedSettings(), std::nullopt));
    }
    // Stop first, then join the Run thread before destroying the station it uses; the units go
    // only after the station is gone.
    ~StationFixture() override {
        if (station_) {
            station_->Stop();
        }
        if (running_.joinable()) {
            running_.join();
        }
        station_.reset();
        units_.clear();
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    // A unit for COM<com>, not plugged in yet; paced units answer at the line's real speed.
    sim::PluggableDevice& Unit(int com, const sim::Faults& faults = {}, bool paced = false) {
        // Assigning into units_ destroys any unit already on that COM, so a reference from an
        // earlier Unit(com) must not be used afterwards.
        return *(units_[com] = std::make_unique<sim::PluggableDevice>(
                     sim::SimulatedDevice::Options{.comNumber = com,
                                                   .portDir = ports_.Path(),
                                                   .paced = paced,
                                                   .faults = faults,
                                                   .image = sim::FactoryImage()}));
    }

    // The station on COM<com> for each of `coms`, then on `more`, running on a thread of its own.
    void StartStation(const std::vector<int>& coms, uint32_t retries = 1,
                      std::vector<station::SlotPort> more = {}, size_t count = 0) {
        station::StationOptions options{.slots = {},
                                        .settings = settings::AllOf(WantedSettings()),
                                        .settingsFile = SettingsFile().string(),
                                        .backups = Backups(),
                                        .logFile = Log(),
                                        .logDirectory = {},
                                        .retries = retries,
                                        .settle = kSettle,
                                        .count = count};
        for (const int com : coms) {
            // Each COM slot has an empty device path and COM<n> as its port name; tests take slot
            // 0 for the first COM given.
            options.slots.push_back({com, "", "COM" + std::to_string(com)});
        }
        options.slots.insert(options.slots.end(), more.begin(), more.end());
        // observer_ is declared before station_, so it outlives the station that tells it.
        station_ = std::make_unique<station::Station>(std::move(options), observer_);
        // Run blocks until the station stops or its count is reached, so it runs on a thread of
        // its own that the destructor joins.
        running_ = std::thread([this] { station_->Run(); });
    }

    fs::path SettingsFile() const { return File("wanted.json"); }
    fs::path Log() const { return File("shift.jsonl"); }
    // Whether the unit's image matches the device image of the wanted settings, as
    // SettingsBytesAlike compares them.
    static bool HoldsWanted(const sim::PluggableDevice& unit) {
        return SettingsBytesAlike(unit.Image(), DeviceImageOf(WantedSettings()));
    }

    static constexpr std::chrono::milliseconds kSettle{50};
    RecordingObserver observer_;
    std::map<int, std::unique_ptr<sim::PluggableDevice>> units_;
    std::unique_ptr<station::Station> station_;
    std::thread running_;
};

}  // namespace veltrix::test
