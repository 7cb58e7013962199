#include "settings/FileAccess.h"

#include <cerrno>
#include <fstream>

#include "settings/FileWriting.h"

namespace veltrix::settings {

FileText ReadFileText(const std::filesystem::path& path, size_t limit) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return {{}, ReadFailure::IsDirectory};
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {{}, ReadFailure::CannotOpen, {errno != 0 ? errno : EIO, std::generic_category()}};
    }
    std::string text(limit + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) {
        return {{}, ReadFailure::CannotRead};
    }
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > limit) {
        return {{}, ReadFailure::TooLarge};
    }
    return {text};
}

std::error_code WriteFileWhole(const std::filesystem::path& path, std::string_view content) {
    namespace fs = std::filesystem;
    // Through a link, the file it leads to is written and the link stays.
    std::error_code error;
    fs::path target = fs::weakly_canonical(path, error);
    if (error) {
        target = path;
    }
    const fs::file_status existing = fs::status(target, error);
    if (fs::is_directory(existing)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    // A device or a pipe (/dev/stdout, a FIFO) is a stream with no file to replace: written
    // straight. Renaming over it would put a plain file in its place.
    if (fs::exists(existing) && !fs::is_regular_file(existing)) {
        return WriteBytes(target, content, Creation::Replace);
    }
    fs::path temporary = target;
    temporary += ".part";
    if (const std::error_code failed = WriteBytes(temporary, content, Creation::Replace)) {
        fs::remove(temporary, error);
        return failed;
    }
    if (fs::exists(existing)) {
        fs::permissions(temporary, existing.permissions(), error);
    }
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return error;
}

}  // namespace veltrix::settings
