#include "settings/FileAccess.h"

#include <cerrno>
#include <fstream>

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
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        errno = 0;
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        // A full disk may only show when the last bytes leave at the close.
        file.close();
        if (!file) {
            const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return error;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return error;
}

}  // namespace veltrix::settings
