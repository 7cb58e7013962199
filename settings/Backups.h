// Where the image a device held before a write is kept: one settings file per backup, named by
// the device's serial number and the time it was read, never overwriting an earlier one.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "settings/DeviceIdentity.h"

namespace veltrix::settings {

// $XDG_STATE_HOME/veltrix/backups, or ~/.local/state/veltrix/backups when XDG_STATE_HOME is unset
// or not an absolute path; nothing when neither gives a place. On Windows
// %LOCALAPPDATA%\veltrix\backups, or nothing without LOCALAPPDATA.
std::optional<std::filesystem::path> BackupDirectory();

// "<serial>-<UTC time>.json" with a time that every file system takes:
// "24-07-1A-03-20250612T143005.123Z.json".
std::string BackupFileName(const DeviceIdentity& device,
                           std::chrono::system_clock::time_point time);

struct SavedBackup {
    std::filesystem::path path;  // where it went, when error is clear
    std::error_code error;
};

// Makes the directory if missing and writes `content` to a new file named `name` there; when that
// name is taken, to "<name without .json>-2.json" and so on. Never replaces a file.
SavedBackup SaveBackup(const std::filesystem::path& directory, const std::string& name,
                       std::string_view content);

// What a device held, as `image` read from it at `time`: its settings and identity as a settings
// file, saved by SaveBackup under BackupFileName.
SavedBackup SaveBackupOfImage(const std::filesystem::path& directory,
                              const protocol::ParameterImage& image,
                              std::chrono::system_clock::time_point time);

}  // namespace veltrix::settings
