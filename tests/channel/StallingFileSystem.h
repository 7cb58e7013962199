// A file system whose one file stops answering, as a stalled network or FUSE mount does: once
// Stall() is called, a stat of the file waits until the file system goes.
#pragma once

#include <memory>
#include <string>

namespace veltrix::test {

class StallingFileSystem {
  public:
    // Mounts it (FUSE, root only) on `mountPoint`, an empty directory; throws when it cannot.
    explicit StallingFileSystem(const std::string& mountPoint);
    // Answers what still waits, then unmounts: nothing stays stuck on it.
    ~StallingFileSystem();
    StallingFileSystem(const StallingFileSystem&) = delete;
    StallingFileSystem& operator=(const StallingFileSystem&) = delete;

    // The one file, which anyone may open.
    std::string FilePath() const;
    // From now on the file's attributes are never given.
    void Stall();

    struct State;

  private:
    std::string mountPoint_;
    std::unique_ptr<State> state_;
};

}  // namespace veltrix::test
