/*
 * Finds the directory and file for a UTC day's log, and appends each record with a single O_APPEND
 * write followed by fsync.
 */
#include "station/RecordLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "settings/StateDirectory.h"

namespace veltrix::station {

std::optional<std::filesystem::path> LogDirectory() {
    const std::optional<std::filesystem::path> state = settings::StateDirectory();
    return state ? std::optional(*state / "station") : std::nullopt;
}

std::filesystem::path DayLog(const std::filesystem::path& directory,
                             std::chrono::system_clock::time_point time) {
    // The date comes from UTC, so a record made just after midnight UTC goes to the next day's
    // file whatever the local zone.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d.jsonl", &utc);
    return directory / name;
}

std::error_code AppendLine(const std::filesystem::path& file, std::string_view line) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return error;
    }
    // O_APPEND places every write at the file's current end.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {errno, std::generic_category()};
    }
    // A short write leaves part of a line: the line is then ended, so that the next starts whole,
    // and the record counts as not written.
    const ssize_t written = ::write(fd, line.data(), line.size());
    if (written != static_cast<ssize_t>(line.size())) {
        // A short write that set no errno is reported as no space on the device.
        error = written < 0 ? std::error_code(errno, std::generic_category())
                            : std::make_error_code(std::errc::no_space_on_device);
        if (written > 0) {
            [[maybe_unused]] const ssize_t ended = ::write(fd, "\n", 1);
        }
    } else if (::fsync(fd) != 0) {
        error = {errno, std::generic_category()};
    }
    // A close error is reported only when no earlier error was recorded.
    if (::close(fd) != 0 && !error) {
        error = {errno, std::generic_category()};
    }
    return error;
}

}  // namespace veltrix::station
