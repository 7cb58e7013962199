// What became of one device in a command: data for the summary, the JSON and the exit status.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "channel/OpenFailure.h"
#include "cli/ExitStatus.h"
#include "cli/PortArguments.h"
#include "protocol/ParameterImage.h"
#include "protocol/Transactions.h"
#include "settings/DeviceIdentity.h"
#include "settings/WritePlan.h"

namespace veltrix::cli {

enum class Outcome {
    Read,             // read, nothing else asked
    Saved,            // read into its settings file (see file)
    NotSaved,         // read, but its settings file could not be written (see fileError)
    Unchanged,        // holds the file's settings already: not written
    WouldChange,      // a dry run found changes: not written
    Written,          // written and verified
    NotWritten,       // interrupted before its write: not written
    PortUnavailable,  // see openFailure
    ReadFailed,       // see read
    BackupFailed,     // see backupError: not written
    WriteNotSent,     // the port refused the write request: not written
    ReadBackFailed,   // written; the verifying read failed (see write->readBack): unknown
    ReadBackDiffers,  // written; the device holds something else (see write->firstDifference)
};

struct DeviceResult {
    PortTarget target;
    Outcome outcome = Outcome::Read;
    vci::OpenFailure openFailure{};
    bool portLost = false;  // the port went away while the device was worked with
    protocol::ReadOutcome read{protocol::ReadResult::Succeeded, 0};
    std::optional<protocol::WriteOutcome> write{};
    protocol::ParameterImage image{};  // as read, when the read succeeded
    std::optional<settings::DeviceIdentity> identity{};
    // Writes and dry runs: what the write comes to on this device, once it was read.
    settings::WritePlan plan{};
    std::filesystem::path backup{};
    std::error_code backupError{};
    // Reads into settings files.
    std::filesystem::path file{};
    std::error_code fileError{};
};

ExitStatus StatusOf(const DeviceResult& result);
// True when the device may hold other settings than before: it was sent a write.
bool WriteWasSent(const DeviceResult& result);

}  // namespace veltrix::cli
