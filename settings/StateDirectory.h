// Where veltrix keeps what it leaves behind on this machine: backups, the production line's
// records.
#pragma once

#include <filesystem>
#include <optional>

namespace veltrix::settings {

// $XDG_STATE_HOME/veltrix, or ~/.local/state/veltrix when XDG_STATE_HOME is unset or not an
// absolute path; nothing when neither gives a place. On Windows %LOCALAPPDATA%\veltrix, or
// nothing without LOCALAPPDATA.
std::optional<std::filesystem::path> StateDirectory();

// The value of an environment variable that holds an absolute path; nothing otherwise.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* variable);

}  // namespace veltrix::settings
