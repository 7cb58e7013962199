/*
 * Reads and writes whole files: reads stop at a size limit, and writes go through a temporary
 * file.
 */
#include "cli/Files.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace veltrix::cli {

FileText ReadFileText(const std::filesystem::path& path, size_t limit) {
    std::error_code error;
    // A failed check reads as no directory, and the open below reports the cause.
    if (std::filesystem::is_directory(path, error)) {
        return {{}, "is a directory"};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {{}, std::strerror(errno)};
    }
    // One byte more than the limit tells an oversized file apart: with 1 MiB, a file of exactly
    // 1048576 bytes passes and one of 1048577 gets "is larger than 1024 KiB".
    std::string text(limit + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) {
        return {{}, "cannot be read"};
    }
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > limit) {
        return {{}, "is larger than " + std::to_string(limit / 1024) + " KiB: no settings file"};
    }
    return {text, {}};
}

std::error_code WriteFileWhole(const std::filesystem::path& path, const std::string& content) {
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << content;
        file.flush();
        if (!file) {
            // EIO when the stream left errno at 0.
            const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return error;
        }
    }
    std::error_code error;
    // Replaces an existing target; on failure the temporary file is removed and the old target
    // stays.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return error;
}

}  // namespace veltrix::cli
