// The log of a shift: one JSON line per unit, appended so that a power cut or a kill at any
// moment leaves whole lines only.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace veltrix::station {

// The state directory's station/ folder, where each UTC day has its log.
std::optional<std::filesystem::path> LogDirectory();

// "<directory>/2025-06-12.jsonl", by the UTC date of `time`.
std::filesystem::path DayLog(const std::filesystem::path& directory,
                             std::chrono::system_clock::time_point time);

// Appends `line` (ending in its new line) with one write() to the file opened for appending, then
// fsync: the line is on the disk when this returns without an error. Makes the file's directory
// if missing.
std::error_code AppendLine(const std::filesystem::path& file, std::string_view line);

}  // namespace veltrix::station
