/*
 * Turns a device's outcome into its exit status and tells whether the device was sent a write.
 */
#include "cli/DeviceResult.h"

namespace veltrix::cli {

ExitStatus StatusOf(const DeviceResult& result) {
    switch (result.outcome) {
        case Outcome::Read:
        case Outcome::Saved:
        case Outcome::Unchanged:
        case Outcome::Written:
        case Outcome::NotWritten:
            return ExitStatus::Done;
        case Outcome::WouldChange:
            return ExitStatus::Differences;
        case Outcome::PortUnavailable:
            return ExitStatus::PortUnavailable;
        case Outcome::ReadFailed:
        case Outcome::WriteNotSent:
        case Outcome::ReadBackFailed:
            // The same failure counts as PortUnavailable (4) when the port went away meanwhile,
            // else as NoAnswer (5), so a pulled adapter is reported as such.
            return result.portLost ? ExitStatus::PortUnavailable : ExitStatus::NoAnswer;
        case Outcome::NotSaved:
            return ExitStatus::Usage;
        case Outcome::BackupFailed:
            return ExitStatus::BackupFailed;
        case Outcome::ReadBackDiffers:
            return ExitStatus::ReadBackDiffers;
    }
    return ExitStatus::NoAnswer;
}

bool WriteWasSent(const DeviceResult& result) {
    // ReadBackFailed counts as sent, since the write had left before the verifying read failed.
    return result.outcome == Outcome::Written || result.outcome == Outcome::ReadBackFailed ||
           result.outcome == Outcome::ReadBackDiffers;
}

}  // namespace veltrix::cli
