// The exit statuses of veltrix. A batch exits with the highest status of its devices.
#pragma once

#include <algorithm>
#include <span>

namespace veltrix::cli {

enum class ExitStatus {
    Done = 0,
    Differences = 1,      // diff found some, or a dry run would change a device
    Usage = 2,            // the command line, or a file that cannot be read or written
    FileInvalid = 3,      // a settings file that is refused: nothing was sent
    PortUnavailable = 4,  // missing, held by another program, not a serial device
    NoAnswer = 5,         // the device did not answer, or its reply was bad
    ReadBackDiffers = 6,  // the device holds other than what was written
    BackupFailed = 7,     // the backup could not be saved: nothing was written
    // A signal: 128 + its number. Writes already sent were verified, no other was started.
    HungUp = 129,       // SIGHUP
    Interrupted = 130,  // SIGINT, Ctrl-C
    Terminated = 143,   // SIGTERM
};

inline ExitStatus Worst(ExitStatus a, ExitStatus b) {
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

}  // namespace veltrix::cli
