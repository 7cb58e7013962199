// Every text veltrix shows people, spelled from the data the layers below return.
#pragma once

#include <filesystem>
#include <string>

#include "cli/DeviceResult.h"
#include "settings/SettingValues.h"

namespace veltrix::cli {

// What a batch still finishes when a signal comes.
inline constexpr char INTERRUPTED_WRITES[] =
    "Interrupted: no further write starts; writes already sent finish their verification.";
inline constexpr char INTERRUPTED_READS[] = "Interrupted: the reads under way finish.";
inline constexpr char INTERRUPTED_DIFF[] =
    "Interrupted: the reads under way finish; nothing is compared.";
inline constexpr char NO_PORT_NAMED[] =
    ": no port; name one as COM3, 3 or a device path such as /dev/ttyUSB0";
inline constexpr char NO_PORTS_FOUND[] = "No port opens.";
inline constexpr char NO_PORTS_PRESENT[] = "No port is present.";
inline constexpr char OUTPUT_NOT_WRITTEN[] = "veltrix: the output could not be written in full.";
// Where backups go (settings::BackupDirectory), and what to set when it finds no place.
#if defined(_WIN32)
inline constexpr char BACKUP_PLACE[] = "%LOCALAPPDATA%\\veltrix\\backups";
inline constexpr char NO_BACKUP_PLACE[] =
    "No place for backups: set LOCALAPPDATA, or give --no-backup.";
#else
inline constexpr char BACKUP_PLACE[] =
    "$XDG_STATE_HOME/veltrix/backups (~/.local/state/veltrix/backups)";
inline constexpr char NO_BACKUP_PLACE[] =
    "No place for backups: set HOME or XDG_STATE_HOME, or give --no-backup.";
#endif

// The production line's.
inline constexpr char INTERRUPTED_STATION[] =
    "Interrupted: no new job starts; jobs under way finish their verification and their record.";
inline constexpr char NO_STATE_PLACE[] =
    "No place for backups and records: set HOME or XDG_STATE_HOME.";
inline constexpr char TOO_MANY_SLOTS[] = ": no channel left for this slot (24 slots at most)";
inline constexpr char STATION_LOG_PLACE[] =
    "$XDG_STATE_HOME/veltrix/station (~/.local/state/veltrix/station)";
inline constexpr char STATION_LOG_EXAMPLE[] = "~/.local/state/veltrix/station/2025-06-12.jsonl";
#if defined(_WIN32)
inline constexpr char STATION_LINUX_ONLY[] =
    "veltrix watch and veltrix report run on Linux only: the station watches ports with inotify.";
#endif

// "serial.baudRate: 9600 -> 115200"
std::string DifferenceText(const settings::SettingDifference& difference);
// "only in COM3: serial.parity, filters.ranges"
std::string OnlyInText(const std::vector<std::string>& keys, const std::string& side);
// "byte 21: 0x02 -> 0x01 (no setting carries it)"
std::string RewrittenByteText(const settings::ByteChange& change);

// What became of a device, short enough for a table cell: "written and verified".
std::string OutcomeText(const DeviceResult& result);

// "COM3", "COM3 (24-07-1A-03)"
std::string DeviceHeading(const DeviceResult& result);

// For the read command: the device holds bytes a settings file cannot keep.
std::string BytesNotKeptText(const std::string& label, const std::vector<size_t>& offsets);

// The exit statuses, for --help and the README.
std::string ExitStatusHelp();

}  // namespace veltrix::cli
