// Settings files on disk: read whole within a size limit, written whole or not at all. Why a
// file cannot be read or written is data; the front ends spell it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace veltrix::settings {

// A settings file is a few kilobytes; anything far larger is no settings file (or never ends).
inline constexpr size_t SETTINGS_FILE_LIMIT = 1024 * 1024;

enum class ReadFailure {
    None,
    IsDirectory,
    CannotOpen,  // error says why
    CannotRead,
    TooLarge,  // beyond the limit
};

struct FileText {
    std::string text;  // the whole file when failure is None
    ReadFailure failure = ReadFailure::None;
    std::error_code error{};
};

FileText ReadFileText(const std::filesystem::path& path, size_t limit = SETTINGS_FILE_LIMIT);

// Writes through a temporary file beside it, renamed over the target: the target is either the
// old file or the whole new one, with the old one's permissions. A link's target is written, the
// link stays; a device or a pipe is written straight; a directory is refused.
std::error_code WriteFileWhole(const std::filesystem::path& path, std::string_view content);

}  // namespace veltrix::settings
