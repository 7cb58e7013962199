/*
 * Runs one unit's job as a chain of steps: RunJob repeats Attempt::Run, which opens the slot's
 * channel, and Run calls Read, which calls Write. Every step reports through JobProgress and fills
 * the shared UnitRecord. A failing step records its Failure and returns, which ends the attempt.
 * SlotLine owns the open channel for the protocol calls and closes it when Run returns. Between
 * attempts, TryAgain uses the record to decide whether another attempt is allowed.
 */
#include "station/Job.h"

#include <thread>

#include "channel/Channels.h"
#include "protocol/TransactionView.h"
#include "protocol/Transactions.h"
#include "settings/Backups.h"
#include "settings/WritePlan.h"
#include "station/PortPresence.h"

namespace veltrix::station {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Elapsed time is truncated to whole milliseconds.
milliseconds Since(Clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// The slot's open channel, for the transactions; closed with the object.
class SlotLine : public protocol::TransactionView {
  public:
    SlotLine(int32_t channel, JobProgress& progress, uint32_t attempt)
        : channel_(channel), progress_(progress), attempt_(attempt) {}
    // A SlotLine is built only after the open succeeds, so the channel is closed on every return
    // path out of Run. A failed open leaves nothing to close.
    ~SlotLine() override { vci::CloseChannel(channel_); }
    SlotLine(const SlotLine&) = delete;
    SlotLine& operator=(const SlotLine&) = delete;

    int32_t CommIndex() const override { return channel_; }
    // A Storing wait shows Waiting. Any later wait that comes after Waiting shows Verifying, so
    // the display follows a write's store phase and then its check. Other waits change nothing.
    void BusyStarted(protocol::DeviceWait wait) override {
        if (wait == protocol::DeviceWait::Storing) {
            Show(SlotState::Waiting);
        } else if (state_ == SlotState::Waiting) {
            Show(SlotState::Verifying);
        }
    }
    void BusyEnded() override {}
    // The state is kept so that BusyStarted can tell whether the storing phase has been seen.
    void Show(SlotState state) {
        state_ = state;
        progress_.Show(state, attempt_);
    }

  private:
    int32_t channel_;
    JobProgress& progress_;
    uint32_t attempt_;
    SlotState state_ = SlotState::Opening;
};

class Attempt {
  public:
    // entry_ refers to record.entry, so the record must outlive the Attempt.
    Attempt(const JobPlan& plan, JobProgress& progress, UnitRecord& record)
        : plan_(plan), progress_(progress), record_(record), entry_(record.entry) {}

    void Run(uint32_t number);

  private:
    // The unit went while its job ran: the port said so, or its entry is gone.
    bool Removed() const { return vci::PortLost(plan_.port.channel) || !PortPresent(entry_); }
    // Callers return right after this call, so the attempt keeps the first failure it met.
    void Fail(Failure failure) {
        record_.outcome = Outcome::Failed;
        record_.failure = failure;
    }
    // `started`: when the attempt began, for the read's duration.
    void Read(SlotLine& line, Clock::time_point started);
    void Write(SlotLine& line, const protocol::ParameterImage& held);

    const JobPlan& plan_;
    JobProgress& progress_;
    UnitRecord& record_;
    const std::string& entry_;
};

void Attempt::Run(uint32_t number) {
    // The clock starts before the open, so durations.read includes the time spent opening.
    const Clock::time_point started = Clock::now();
    // Clears a failure left by an earlier attempt, so that TryAgain judges only this attempt.
    record_.failure.reset();
    progress_.Show(SlotState::Opening, number);
    // A COM slot's entry is what VCI_OpenDevice would open: one way for every slot.
    if (!vci::OpenDeviceAt(plan_.port.channel, entry_)) {
        record_.openFailure = vci::LastOpenFailure(plan_.port.channel);
        // If the entry still resolves, the port was there but could not be opened, which TryAgain
        // may retry. If it does not resolve, the unit went, which is never retried.
        Fail(PortPresent(entry_) ? Failure::PortUnavailable : Failure::RemovedBeforeWrite);
        return;
    }
    record_.device = DeviceBehind(entry_);
    record_.physicalPath = PhysicalPathOf(record_.device);
    SlotLine line(plan_.port.channel, progress_, number);
    line.Show(SlotState::Reading);
    Read(line, started);
}

void Attempt::Read(SlotLine& line, Clock::time_point started) {
    protocol::ParameterImage held;
    record_.read = protocol::ReadDeviceParameter(line, protocol::DEVICE_PAGE, held,
                                                 protocol::ReplyWait::UntilComplete);
    record_.durations.read = Since(started);
    if (!record_.read.Succeeded()) {
        // Removal is checked first, so it takes precedence over whatever the protocol reported.
        if (Removed()) {
            return Fail(Failure::RemovedBeforeWrite);
        }
        // A BadChecksum result becomes BadReply. Any other failed read becomes NoAnswer.
        return Fail(record_.read.result == protocol::ReadResult::BadChecksum ? Failure::BadReply
                                                                             : Failure::NoAnswer);
    }
    record_.identity = settings::LoadIdentity(held);
    progress_.Identified(*record_.identity);
    Write(line, held);
}

void Attempt::Write(SlotLine& line, const protocol::ParameterImage& held) {
    const settings::WritePlan write = settings::PlanWrite(plan_.settings, held);
    record_.changes = write.changes;
    // No difference means no backup and no write. The failure stays cleared, so TryAgain stops the
    // loop.
    if (!write.differs) {
        record_.outcome = Outcome::AlreadyRight;
        return;
    }
    line.Show(SlotState::BackingUp);
    const settings::SavedBackup saved =
        settings::SaveBackupOfImage(plan_.backups, held, std::chrono::system_clock::now());
    record_.backup = saved.path;
    record_.backupError = saved.error;
    // A failed backup stops the attempt before any write, so the unit is left as it was read.
    if (saved.error) {
        return Fail(Failure::BackupFailed);
    }
    line.Show(SlotState::Writing);
    const Clock::time_point started = Clock::now();
    protocol::ParameterImage sent = write.target;
    const protocol::WriteOutcome outcome = protocol::WriteDeviceParameter(
        line, protocol::DEVICE_PAGE, sent, protocol::ReplyWait::UntilComplete,
        protocol::StoringFrom::RequestSent);
    record_.durations.write = Since(started);
    // writeSent is true for every result except RequestNotSent. This is what stops TryAgain once a
    // write may have reached the unit.
    record_.writeSent = outcome.result != protocol::WriteResult::RequestNotSent;
    switch (outcome.result) {
        case protocol::WriteResult::Succeeded:
            record_.outcome = Outcome::Written;
            return;
        case protocol::WriteResult::RequestNotSent:
            return Fail(Removed() ? Failure::RemovedBeforeWrite : Failure::WriteNotSent);
        case protocol::WriteResult::ReadBackFailed:
            // The read-back's result replaces the first read in the record.
            record_.read = outcome.readBack;
            return Fail(Removed() ? Failure::RemovedDuringWrite : Failure::ReadBackFailed);
        case protocol::WriteResult::ReadBackDiffers:
            record_.firstDifference = outcome.firstDifference;
            return Fail(Failure::ReadBackDiffers);
    }
}

// Worth another attempt: nothing was sent that could have changed the unit, and it is there.
bool TryAgain(const UnitRecord& record) {
    // Example: PortUnavailable, nothing sent and the entry present gives true. ReadBackFailed
    // gives false because writeSent is true.
    return record.failure && !record.writeSent && record.failure != Failure::RemovedBeforeWrite &&
           PortPresent(record.entry);
}

}  // namespace

void RunJob(const JobPlan& plan, JobProgress& progress, UnitRecord& record) {
    const Clock::time_point started = Clock::now();
    Attempt attempt(plan, progress, record);
    // Example: with retries = 2, attempts 1, 2 and 3 can run, because the loop breaks once number
    // (3) is greater than 2.
    for (uint32_t number = 1;; ++number) {
        attempt.Run(number);
        // Updated after each attempt, so the count is right whichever condition ends the loop.
        record.attempts = number;
        if (number > plan.retries || !TryAgain(record) || progress.Stopping()) {
            break;
        }
        progress.Show(SlotState::Retrying, number);
        // The pause is not interrupted. Stopping is checked again after it, so a stop that arrives
        // during the pause prevents the next attempt.
        std::this_thread::sleep_for(plan.retryPause);
        if (progress.Stopping()) {
            break;
        }
    }
    // Covers every attempt and pause. It does not include the settle time.
    record.durations.job = Since(started);
}

}  // namespace veltrix::station
