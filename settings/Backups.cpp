#include "settings/Backups.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"

namespace veltrix::settings {

namespace {

constexpr char FILE_EXTENSION[] = ".json";
// Names tried for one backup before giving up: a clash beyond this is no accident.
constexpr int NAME_ATTEMPTS = 100;

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] == '\0') {
        return std::nullopt;
    }
    const std::filesystem::path path(value);
    return path.is_absolute() ? std::optional(path) : std::nullopt;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Creates the file only if it is not there: an earlier backup is never replaced.
std::FILE* OpenNewFile(const std::filesystem::path& path) {
#if defined(_WIN32)
    // The C run-time that MinGW links knows no "x" mode; O_EXCL does the same.
    const int fd =
        ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    return fd < 0 ? nullptr : ::_fdopen(fd, "wb");
#else
    return std::fopen(path.c_str(), "wx");
#endif
}

std::tm UtcOf(std::time_t seconds) {
    std::tm utc{};
#if defined(_WIN32)
    ::gmtime_s(&utc, &seconds);
#else
    ::gmtime_r(&seconds, &utc);
#endif
    return utc;
}

std::error_code WriteNewFile(const std::filesystem::path& path, std::string_view content) {
    errno = 0;
    File file(OpenNewFile(path), &std::fclose);
    if (!file) {
        return {errno != 0 ? errno : EIO, std::generic_category()};
    }
    const bool written =
        std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
        std::fflush(file.get()) == 0;
    const int closed = std::fclose(file.release());
    if (!written || closed != 0) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return {EIO, std::generic_category()};
    }
    return {};
}

}  // namespace

std::optional<std::filesystem::path> BackupDirectory() {
#if defined(_WIN32)
    std::optional<std::filesystem::path> state = AbsoluteFromEnvironment("LOCALAPPDATA");
    if (!state) {
        return std::nullopt;
    }
#else
    std::optional<std::filesystem::path> state = AbsoluteFromEnvironment("XDG_STATE_HOME");
    if (!state) {
        const std::optional<std::filesystem::path> home = AbsoluteFromEnvironment("HOME");
        if (!home) {
            return std::nullopt;
        }
        state = *home / ".local" / "state";
    }
#endif
    return *state / "veltrix" / "backups";
}

std::string BackupFileName(const DeviceIdentity& device,
                           std::chrono::system_clock::time_point time) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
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
    std::filesystem::create_directories(directory, error);
    if (error) {
        return {directory, error};
    }
    const std::string stem = std::filesystem::path(name).stem().string();
    for (int attempt = 1; attempt <= NAME_ATTEMPTS; ++attempt) {
        const std::filesystem::path path =
            directory /
            (attempt == 1 ? name : stem + "-" + std::to_string(attempt) + FILE_EXTENSION);
        error = WriteNewFile(path, content);
        if (error != std::errc::file_exists) {
            return {path, error};
        }
    }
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
