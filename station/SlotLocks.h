// One station per slot: while a station runs it holds a lock (flock) on a file per slot, named
// after the slot's entry and holding the station's pid, so that a second station on the same
// slot refuses to start and can name the first. A lock goes with its process, however it ends.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace veltrix::station {

// $XDG_RUNTIME_DIR/veltrix/station, or the state directory's station/locks without it.
std::optional<std::filesystem::path> LockDirectory();

// The slot that another station holds, and that station's pid (0 when its file does not say).
struct HeldSlot {
    size_t slot;
    pid_t pid;
};

class SlotLocks {
  public:
    // Every slot's lock, or none of them.
    static std::variant<SlotLocks, HeldSlot, std::error_code> Take(
        const std::vector<std::string>& entries, const std::filesystem::path& directory);

    ~SlotLocks();
    SlotLocks(SlotLocks&& other) noexcept;
    SlotLocks& operator=(SlotLocks&&) = delete;
    SlotLocks(const SlotLocks&) = delete;
    SlotLocks& operator=(const SlotLocks&) = delete;

  private:
    SlotLocks() = default;
    std::vector<int> files_;
};

}  // namespace veltrix::station
