/*
 * Saves backups of device settings as JSON files named after the device's serial number and a UTC
 * timestamp to the millisecond. The file content comes from WriteSettingsFile on the settings and
 * identity loaded from one image. A write never replaces an existing file: on a name clash it
 * retries with "-2", "-3" and so on, up to 100 names. The result pairs the path that was tried
 * with any error.
 */
#include "settings/Backups.h"

#include <cstdio>
#include <ctime>

#include "settings/FileWriting.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"
#include "settings/StateDirectory.h"

namespace veltrix::settings {

namespace {

constexpr char FILE_EXTENSION[] = ".json";
// Names tried for one backup before giving up: a clash beyond this is no accident.
constexpr int NAME_ATTEMPTS = 100;

// Both calls fill a caller-owned struct rather than shared static storage, so concurrent backups
// cannot overwrite each other's time.
std::tm UtcOf(std::time_t seconds) {
    std::tm utc{};
#if defined(_WIN32)
    ::gmtime_s(&utc, &seconds);
#else
    ::gmtime_r(&seconds, &utc);
#endif
    return utc;
}

// Creates the file only if it is not there: an earlier backup is never replaced. A backup that
// could not be written whole is not left half written.
std::error_code WriteNewFile(const std::filesystem::path& path, std::string_view content) {
    const std::error_code error = WriteBytes(path, content, Creation::NewOnly);
    // On file_exists the file belongs to an earlier backup, so it is kept. Only a file this call
    // failed to write completely is removed.
    if (error && error != std::errc::file_exists) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return error;
}

}  // namespace

std::optional<std::filesystem::path> BackupDirectory() {
    const std::optional<std::filesystem::path> state = StateDirectory();
    // Empty when there is no state directory.
    return state ? std::optional(*state / "backups") : std::nullopt;
}

std::string BackupFileName(const DeviceIdentity& device,
                           std::chrono::system_clock::time_point time) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // A time 5123 ms after the epoch gives 5 whole seconds for the stamp and ".123Z" for the
    // fraction. Names take the form serial-YYYYMMDDTHHMMSS.mmmZ.json.
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    const std::tm utc = UtcOf(seconds);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03uZ", static_cast<unsigned>(milliseconds % 1000));
    return SerialNumberText(device) + "-" + stamp + fraction + FILE_EXTENSION;
}

SavedBackup SaveBackup(const std::filesystem::path& directory, const std::string& name,
                       std::string_view content) {
    std::error_code error;
    // An existing directory is not an error.
    std::filesystem::create_directories(directory, error);
    if (error) {
        return {directory, error};
    }
    // stem() drops only the last extension, ".json", so the retries become "<stem>-2.json",
    // "<stem>-3.json" and so on.
    const std::string stem = std::filesystem::path(name).stem().string();
    for (int attempt = 1; attempt <= NAME_ATTEMPTS; ++attempt) {
        const std::filesystem::path path =
            directory /
            (attempt == 1 ? name : stem + "-" + std::to_string(attempt) + FILE_EXTENSION);
        error = WriteNewFile(path, content);
        // Success (an empty error) or any error other than a clash ends the attempts.
        if (error != std::errc::file_exists) {
            return {path, error};
        }
    }
    // After 100 clashes, file_exists is reported against the first name.
    return {directory / name, std::make_error_code(std::errc::file_exists)};
}

SavedBackup SaveBackupOfImage(const std::filesystem::path& directory,
                              const protocol::ParameterImage& image,
                              std::chrono::system_clock::time_point time) {
    const DeviceIdentity device = LoadIdentity(image);
    return SaveBackup(directory, BackupFileName(device, time),
                      WriteSettingsFile(LoadSettings(image), device));
}

}  // namespace veltrix::settings
