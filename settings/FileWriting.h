// Bytes into a file through a descriptor of its own, with the system's reason for the first step
// that fails: the open, a write, or the close, where a full disk may show only at the end.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace veltrix::settings {

enum class Creation {
    Replace,  // a file there is emptied first; a device or a pipe is written into
    NewOnly,  // anything there already is an error (file_exists)
};

// A pipe that nobody reads is refused at once (no_such_device_or_address) rather than waited for.
std::error_code WriteBytes(const std::filesystem::path& path, std::string_view content,
                           Creation creation);

}  // namespace veltrix::settings
