/*
 * Runs the line's slots as a state machine driven from Run's thread. Run waits on the PortWatcher
 * until an entry goes, a settle deadline passes or it is woken. It then joins ended jobs and steps
 * every slot by its entry's presence, all under mutex_. Each started job runs RunSlotJob on a
 * thread of its own, reports its steps through Progress, appends its record to the log and hands
 * back through EndJob. EndJob updates the counts and wakes the watcher so the loop joins the
 * thread. Every observer call is made with mutex_ held and serialized by observerMutex_.
 */
#include "station/Station.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "settings/SettingsFile.h"
#include "station/Job.h"
#include "station/PortPresence.h"
#include "station/RecordJson.h"
#include "station/RecordLog.h"
#include "station/Sha256.h"

namespace veltrix::station {

namespace {

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is never passed to gethostname, so the zeroed buffer stays terminated even if
    // a long name is cut short; a failing call gives an empty host.
    return ::gethostname(name, sizeof name - 1) == 0 ? name : "";
}

}  // namespace

// Slots live in slots_, which is only filled in the constructor, so the references held by job
// threads and Progress stay valid while the station runs.
struct Station::Slot {
    size_t index;
    SlotPort port;
    std::string entry;
    SlotState state = SlotState::Armed;
    std::optional<settings::DeviceIdentity> device{};
    // 0 while no job runs; StartJob sets 1, then Progress reports each further attempt.
    uint32_t attempt = 0;
    Clock::time_point appeared{};  // when its unit appeared
    std::thread job{};
    // Set by EndJob under mutex_; Run joins the thread and clears it on its next pass.
    bool jobEnded = false;  // its thread is to be joined
    // Its unit went while its job ran: the slot is re-armed as soon as the job ends, even when
    // the next unit is in already.
    bool goneDuringJob = false;
};

// A job's steps shown as its slot's state.
class Station::Progress : public JobProgress {
  public:
    // Used on a job's thread: each call takes mutex_ so the slot is not changed under Run's loop.
    Progress(Station& station, Slot& slot) : station_(station), slot_(slot) {}

    void Show(SlotState state, uint32_t attempt) override {
        std::lock_guard lock(station_.mutex_);
        slot_.attempt = attempt;
        station_.SetState(slot_, state);
    }
    void Identified(const settings::DeviceIdentity& device) override {
        std::lock_guard lock(station_.mutex_);
        slot_.device = device;
        // The state is unchanged; it is sent again so the observer sees the device just read.
        station_.SetState(slot_, slot_.state);
    }
    // stopping_ is atomic, so this is read without the lock.
    bool Stopping() const override { return station_.stopping_; }

  private:
    Station& station_;
    Slot& slot_;
};

Station::Station(StationOptions options, StationObserver& observer)
    : options_(std::move(options)),
      settingsSha256_(Sha256Hex(settings::CanonicalText(options_.settings))),
      host_(HostName()),
      observer_(observer) {
    for (const SlotPort& port : options_.slots) {
        // index is the slot's position, which is also the position of its entry in the list handed
        // to the watcher below.
        slots_.push_back({.index = slots_.size(), .port = port, .entry = EntryOf(port)});
    }
    std::vector<std::string> entries;
    for (const Slot& slot : slots_) {
        entries.push_back(slot.entry);
    }
    // The indices that Wait reports are compared with slot.index, so entries must stay in slot
    // order.
    watcher_ = std::make_unique<PortWatcher>(entries);
}

Station::~Station() {
    // Threads are joined here as well, for a station whose Run never ran or was left early; jobs
    // under way are waited for, not cut short.
    Stop();
    for (Slot& slot : slots_) {
        if (slot.job.joinable()) {
            slot.job.join();
        }
    }
}

std::filesystem::path Station::LogPath() const {
    return LogPathAt(std::chrono::system_clock::now());
}

std::filesystem::path Station::LogPathAt(std::chrono::system_clock::time_point time) const {
    // A set log file takes every record; otherwise the day of `time` picks the file.
    return options_.logFile.empty() ? DayLog(options_.logDirectory, time) : options_.logFile;
}

void Station::Stop() {
    stopping_ = true;
    // Wake makes Run's Wait return now rather than at its deadline; jobs already under way run to
    // their end.
    watcher_->Wake();
}

void Station::Run() {
    {
        std::lock_guard lock(mutex_);
        // A unit there already did not arrive while the station watched: it is left alone.
        for (Slot& slot : slots_) {
            // Every slot is set, and the observer told, before any waiting, so a front end sees
            // all slots from the start.
            SetState(slot, PortPresent(slot.entry) ? SlotState::PresentAtStart : SlotState::Armed);
        }
    }
    for (;;) {
        // NextDeadline takes mutex_ itself, so it is called before the lock below; calling it with
        // the lock held would deadlock on the non-recursive mutex.
        const std::vector<size_t> gone = watcher_->Wait(NextDeadline());
        std::lock_guard lock(mutex_);
        const Clock::time_point now = Clock::now();
        for (Slot& slot : slots_) {
            if (slot.jobEnded) {
                // Joined before Step, because StartJob assigns a new thread to slot.job and
                // assigning over a joinable thread terminates the program.
                slot.job.join();
                slot.jobEnded = false;
            }
            const bool wentAway = std::find(gone.begin(), gone.end(), slot.index) != gone.end();
            Step(slot, PortPresent(slot.entry), wentAway, now);
        }
        if (options_.count > 0 && counts_.passed + counts_.failed >= options_.count) {
            // Once passed plus failed reaches count (say 5 of 5), no job starts, and the loop ends
            // when the last one running is done.
            stopping_ = true;
        }
        // With jobs still running the loop keeps waiting; each EndJob wakes it so this is checked
        // again.
        if (stopping_ && running_ == 0) {
            break;
        }
    }
    for (Slot& slot : slots_) {
        if (slot.job.joinable()) {
            slot.job.join();
        }
    }
}

// Example with settle 500 ms: a unit appears at t, Armed turns Settling; NextDeadline wakes the
// loop at t+500, and StartJob runs. If the unit goes while its job runs, goneDuringJob is set, and
// once the job ends the slot is re-armed in that same call. A unit already back then moves
// straight on to Settling.
void Station::Step(Slot& slot, bool present, bool wentAway, Clock::time_point now) {
    const bool unitDone = slot.state == SlotState::PresentAtStart ||
                          slot.state == SlotState::Passed || slot.state == SlotState::Failed;
    const bool waiting = unitDone || slot.state == SlotState::Settling;
    if (!waiting && slot.state != SlotState::Armed && wentAway) {
        slot.goneDuringJob = true;
    }
    // Re-armed only once the unit was unplugged: a unit left in place is never written twice.
    if (waiting && (!present || wentAway || (unitDone && slot.goneDuringJob))) {
        slot.device.reset();
        slot.attempt = 0;
        slot.goneDuringJob = false;
        SetState(slot, SlotState::Armed);
    }
    if (slot.state == SlotState::Armed && present && MayStartJobs()) {
        slot.appeared = now;
        SetState(slot, SlotState::Settling);
    }
    if (slot.state == SlotState::Settling && now >= slot.appeared + options_.settle &&
        MayStartJobs()) {
        StartJob(slot, now);
    }
}

void Station::SetState(Slot& slot, SlotState state) {
    // The observer is told on every call, even when the state is unchanged.
    slot.state = state;
    Tell({slot.index, state, slot.attempt, slot.device, std::nullopt});
}

bool Station::MayStartJobs() const {
    // Running jobs count toward the limit: with count 10, 8 done and 2 running, no slot starts
    // another.
    return !stopping_ &&
           (options_.count == 0 || counts_.passed + counts_.failed + running_ < options_.count);
}

Station::Clock::time_point Station::NextDeadline() {
    std::lock_guard lock(mutex_);
    // The wait lasts at most one poll period, or less when a Settling slot's settle time ends
    // sooner.
    Clock::time_point deadline = Clock::now() + PortWatcher::POLL_PERIOD;
    for (const Slot& slot : slots_) {
        if (slot.state == SlotState::Settling) {
            deadline = std::min(deadline, slot.appeared + options_.settle);
        }
    }
    return deadline;
}

void Station::StartJob(Slot& slot, Clock::time_point now) {
    // Incremented under mutex_ before the thread exists, so Run cannot see running_ at 0 while a
    // job is starting.
    ++running_;
    // Measured to now, so it can exceed options_.settle by the loop's wake-up delay.
    const auto settle = std::chrono::duration_cast<std::chrono::milliseconds>(now - slot.appeared);
    slot.attempt = 1;
    SetState(slot, SlotState::Opening);
    slot.job = std::thread([this, &slot, settle] { RunSlotJob(slot, settle); });
}

// Runs without mutex_; only Progress and EndJob take it.
void Station::RunSlotJob(Slot& slot, std::chrono::milliseconds settle) {
    UnitRecord record{.host = host_,
                      .slot = slot.index,
                      .port = slot.port.name,
                      .entry = slot.entry,
                      .settingsFile = options_.settingsFile,
                      .settingsSha256 = settingsSha256_};
    record.durations.settle = settle;
    Progress progress(*this, slot);
    RunJob({slot.port, options_.settings, options_.backups, options_.retries, options_.settle},
           progress, record);
    record.time = std::chrono::system_clock::now();
    // The log path is chosen by the job's end time, so a record lands in the file of the day it
    // ended; a failed append is reported, not thrown.
    const std::error_code logError = AppendLine(LogPathAt(record.time), RecordLine(record));
    EndJob(slot, record, logError);
}

void Station::EndJob(Slot& slot, const UnitRecord& record, const std::error_code& logError) {
    std::lock_guard lock(mutex_);
    {
        std::lock_guard told(observerMutex_);
        observer_.UnitRecorded(record, logError);
    }
    // Written and AlreadyRight both count as passed.
    const bool passed = record.outcome != Outcome::Failed;
    ++(passed ? counts_.passed : counts_.failed);
    --running_;
    slot.state = passed ? SlotState::Passed : SlotState::Failed;
    // Told directly rather than through SetState so that the record's failure goes with the Failed
    // state.
    Tell({slot.index, slot.state, slot.attempt, slot.device, record.failure});
    {
        std::lock_guard told(observerMutex_);
        observer_.CountsChanged(counts_);
    }
    slot.jobEnded = true;
    // Wakes Run so the finished thread is joined and the count checks run without waiting for the
    // poll period.
    watcher_->Wake();
}

void Station::Tell(const SlotStatus& status) {
    std::lock_guard lock(observerMutex_);
    observer_.SlotChanged(status);
}

}  // namespace veltrix::station
