// What the station keeps of each unit it worked on: one record, one line of the log.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "channel/OpenFailure.h"
#include "protocol/Transactions.h"
#include "settings/DeviceIdentity.h"
#include "settings/SettingsDiff.h"

namespace veltrix::station {

enum class Outcome {
    Written,       // written and verified
    AlreadyRight,  // held the settings already: not written
    Failed,        // see failure
};

enum class Failure {
    PortUnavailable,     // the port did not open: see openFailure
    NoAnswer,            // the read got no whole reply: see read
    BadReply,            // the reply's checksum is wrong
    BackupFailed,        // see backupError: not written
    WriteNotSent,        // the port refused the write request: not written
    ReadBackFailed,      // written; the verifying read failed: unknown whether it stored them
    ReadBackDiffers,     // written; the device holds something else from firstDifference on
    RemovedBeforeWrite,  // unplugged before its write was sent: not written
    RemovedDuringWrite,  // unplugged after its write was sent: unknown whether it stored them
};

struct JobDurations {
    std::chrono::milliseconds settle{0};  // from the port's appearance to the first open
    std::chrono::milliseconds read{0};    // open and read, of the last attempt
    std::chrono::milliseconds write{0};   // the write, the device's wait and the verifying read
    std::chrono::milliseconds job{0};     // from the first open to the last close
};

struct UnitRecord {
    std::chrono::system_clock::time_point time{};  // when the job ended
    std::string host;
    // The slot: its place, its name, the path watched, the device it led to, and the physical
    // socket's /dev/serial/by-path name where known.
    size_t slot = 0;
    std::string port;
    std::string entry;
    std::string device{};
    std::string physicalPath{};
    std::optional<settings::DeviceIdentity> identity{};  // once read
    std::string settingsFile{};
    std::string settingsSha256{};  // of the settings the file names, in their canonical form
    Outcome outcome = Outcome::Failed;
    std::optional<Failure> failure{};
    vci::OpenFailure openFailure{};
    protocol::ReadOutcome read{protocol::ReadResult::Succeeded, 0};
    size_t firstDifference = 0;
    bool writeSent = false;  // the device may hold other settings than before
    std::vector<settings::SettingDifference> changes{};
    std::filesystem::path backup{};
    std::error_code backupError{};
    uint32_t attempts = 0;
    JobDurations durations{};
};

}  // namespace veltrix::station
