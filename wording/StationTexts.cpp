/*
 * Words for a station's slots and units: a slot's state, a failure, a unit's outcome, and a
 * record's outcome. The record's text adds the detail each failure carries, borrowing the port,
 * read and settings wording.
 */
#include "wording/StationTexts.h"

#include "wording/AnswerTexts.h"
#include "wording/PortTexts.h"
#include "wording/SettingTexts.h"

namespace veltrix::wording {

using station::Failure;
using station::Outcome;
using station::SlotState;

std::string SlotStateText(SlotState state) {
    switch (state) {
        // An armed slot shows as "idle". Values outside the listed states give the empty text.
        case SlotState::Armed:
            return "idle";
        case SlotState::PresentAtStart:
            return "there at start, not written: unplug it to arm";
        case SlotState::Settling:
            return "settling";
        case SlotState::Opening:
            return "opening";
        case SlotState::Reading:
            return "reading";
        case SlotState::BackingUp:
            return "backing up";
        case SlotState::Writing:
            return "writing";
        case SlotState::Waiting:
            return "waiting";
        case SlotState::Verifying:
            return "verifying";
        case SlotState::Retrying:
            return "retrying";
        case SlotState::Passed:
            return "PASS";
        case SlotState::Failed:
            return "FAIL";
    }
    return "";
}

std::string FailureText(Failure failure) {
    switch (failure) {
        case Failure::PortUnavailable:
            return "port unavailable";
        case Failure::NoAnswer:
            return "no answer";
        case Failure::BadReply:
            return "bad reply";
        case Failure::BackupFailed:
            return "backup not saved, not written";
        case Failure::WriteNotSent:
            return "port refused the write request, not written";
        case Failure::ReadBackFailed:
            return "written, but the read-back failed: unknown whether it stored the settings";
        case Failure::ReadBackDiffers:
            return "written, but the read-back differs";
        case Failure::RemovedBeforeWrite:
            return "removed before its write: not written";
        case Failure::RemovedDuringWrite:
            return "removed during write: unknown whether it stored the settings";
    }
    return "";
}

std::string UnitOutcomeText(Outcome outcome, const std::optional<Failure>& failure) {
    switch (outcome) {
        case Outcome::Written:
            return "written";
        case Outcome::AlreadyRight:
            return "already right";
        case Outcome::Failed:
            break;
    }
    // A failed outcome without a failure reads "failed". A failure that comes with Written or
    // AlreadyRight is not shown here.
    return failure ? FailureText(*failure) : std::string("failed");
}

// Builds on UnitOutcomeText and adds what the record holds for its failure. A record without a
// failure gets the bare outcome.
std::string RecordOutcomeText(const station::UnitRecord& record) {
    const std::string text = UnitOutcomeText(record.outcome, record.failure);
    if (!record.failure) {
        return text;
    }
    switch (*record.failure) {
        case Failure::PortUnavailable:
            // The record's entry serves as the port path, so a busy port reads like "port
            // unavailable: held by another program".
            return text + ": " + OpenFailureText(record.openFailure, record.entry);
        case Failure::NoAnswer:
        // These replace the outcome text with the read's own words, which say "no answer" or give
        // the byte count of a short reply.
        case Failure::BadReply:
            return ReadOutcomeText(record.read);
        case Failure::ReadBackDiffers:
            // A first difference at byte 17 reads "written, but the read-back differs from byte
            // 17".
            return text + " from byte " + std::to_string(record.firstDifference);
        case Failure::BackupFailed:
            return text + " (" + WriteErrorText(record.backupError) + ")";
        // Removals, an unsent write and a failed read-back show their text with nothing added.
        default:
            return text;
    }
}

}  // namespace veltrix::wording
