// A directory on a file system with no room left: a small tmpfs, mounted for one test and filled.
// Mounting needs root; without it nothing is mounted and the test that needs it is skipped.
#pragma once

#include <filesystem>

namespace veltrix::test {

class FullDisk {
  public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

}  // namespace veltrix::test
