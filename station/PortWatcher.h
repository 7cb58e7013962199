// Notices ports that appear and go without looking at them all the time: inotify on the
// directories that hold the slots' entries (a private port directory, /dev, /dev/serial/by-path),
// so that an idle station sleeps. Where a directory is missing, its nearest existing parent is
// watched until it appears; the station also looks every POLL_PERIOD, for what no event tells
// (a link whose device went elsewhere).
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace veltrix::station {

class PortWatcher {
  public:
    static constexpr std::chrono::seconds POLL_PERIOD{1};

    explicit PortWatcher(std::vector<std::string> entries);
    ~PortWatcher();
    PortWatcher(const PortWatcher&) = delete;
    PortWatcher& operator=(const PortWatcher&) = delete;

    // Sleeps until something changed in a watched directory, Wake(), or `deadline`. Returns the
    // places (in the list of entries) of the entries that were removed or moved away meanwhile,
    // even when they are back by now: a unit swapped quickly still counts as unplugged.
    std::vector<size_t> Wait(std::chrono::steady_clock::time_point deadline);
    // From any thread.
    void Wake();

  private:
    void WatchDirectories();
    std::vector<size_t> TakeEvents();

    std::vector<std::string> entries_;
    int inotify_ = -1;  // -1 where the system refused: then only the poll notices
    int wake_ = -1;
    std::map<int, std::string> directories_;  // by watch descriptor
};

}  // namespace veltrix::station
