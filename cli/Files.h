// Files the command line reads and writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace veltrix::cli {

// A settings file is a few kilobytes; anything far larger is no settings file (or never ends).
inline constexpr size_t SETTINGS_FILE_LIMIT = 1024 * 1024;

struct FileText {
    std::string text;
    std::string error;  // why it could not be read; empty when text holds the file
};

FileText ReadFileText(const std::filesystem::path& path, size_t limit = SETTINGS_FILE_LIMIT);

// Writes through a temporary file beside it, renamed over the target: the target is either the
// old file or the whole new one.
std::error_code WriteFileWhole(const std::filesystem::path& path, const std::string& content);

}  // namespace veltrix::cli
