/*
 * Creates a fresh directory under /tmp for each fixture, points XDG_STATE_HOME at its "state"
 * subdirectory, and removes the whole directory afterwards. It also lists the backups saved there
 * and provides small whole-file read and write helpers.
 */
#include "tests/support/FilesDirectory.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace veltrix::test {

namespace {

std::filesystem::path NewTemporaryDirectory() {
    char pattern[] = "/tmp/veltrix-files-XXXXXX";
    // mkdtemp replaces the XXXXXX in the array itself, so the array ends up holding the real path.
    if (::mkdtemp(pattern) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    return pattern;
}

}  // namespace

FilesDirectory::FilesDirectory()
    : path_(NewTemporaryDirectory()), stateHome_("XDG_STATE_HOME", (path_ / "state").c_str()) {}

FilesDirectory::~FilesDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::filesystem::path> FilesDirectory::Backups() const {
    std::vector<std::filesystem::path> files;
    std::error_code missing;
    // A missing backups directory sets the error code instead of throwing, so the result is simply
    // an empty list.
    for (const auto& entry :
         std::filesystem::directory_iterator(path_ / "state" / "veltrix" / "backups", missing)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileContent(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path) << content;
}

}  // namespace veltrix::test
