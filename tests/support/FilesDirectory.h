// A private directory for one test's files. XDG_STATE_HOME points into it while it lives, so
// backups land there and never in the user's home.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ScopedVariable.h"

namespace veltrix::test {

class FilesDirectory {
  public:
    FilesDirectory();
    ~FilesDirectory();
    FilesDirectory(const FilesDirectory&) = delete;
    FilesDirectory& operator=(const FilesDirectory&) = delete;

    // A path inside the directory.
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // The backups saved meanwhile, by name.
    std::vector<std::filesystem::path> Backups() const;

  private:
    std::filesystem::path path_;
    ScopedVariable stateHome_;
};

// The whole content of a file; empty when there is none.
std::string FileContent(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

}  // namespace veltrix::test
