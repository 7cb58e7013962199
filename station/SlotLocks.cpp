/*
 * Take creates the lock directory, then for each entry opens a lock file named after the entry's
 * path and takes a non-blocking exclusive flock on it. It then writes the current pid into the
 * file. If a lock is already held, Take reads the holder's pid from that file. A SlotLocks owns
 * the open descriptors, and closing them on destruction releases the locks.
 */
#include "station/SlotLocks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "settings/FileAccess.h"
#include "settings/StateDirectory.h"

namespace veltrix::station {

namespace {

namespace fs = std::filesystem;

// A pid in decimal fits in far less.
constexpr size_t LOCK_FILE_LIMIT = 32;

// The entry's path as one file name: "/dev/ttyUSB0" is "%2Fdev%2FttyUSB0.lock".
std::string LockFileName(const std::string& entry) {
    std::string name;
    // The path is made absolute and normalised first, so different spellings of the same path
    // share one lock file. '%' is escaped too, so "a%2Fb" and "a/b" get different names.
    for (const char c : fs::absolute(entry).lexically_normal().string()) {
        if (c == '/') {
            name += "%2F";
        } else if (c == '%') {
            name += "%25";
        } else {
            name += c;
        }
    }
    return name + ".lock";
}

pid_t HolderOf(const fs::path& file) {
    const settings::FileText text = settings::ReadFileText(file, LOCK_FILE_LIMIT);
    pid_t pid = 0;
    // With no leading digits, for example in an empty file, from_chars leaves the pid at 0.
    std::from_chars(text.text.data(), text.text.data() + text.text.size(), pid);
    return pid;
}

}  // namespace

std::optional<fs::path> LockDirectory() {
    if (const std::optional<fs::path> runtime =
            settings::AbsoluteFromEnvironment("XDG_RUNTIME_DIR")) {
        return *runtime / "veltrix" / "station";
    }
    const std::optional<fs::path> state = settings::StateDirectory();
    return state ? std::optional(*state / "station" / "locks") : std::nullopt;
}

std::variant<SlotLocks, HeldSlot, std::error_code> SlotLocks::Take(
    const std::vector<std::string>& entries, const fs::path& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        return error;
    }
    SlotLocks locks;
    for (size_t slot = 0; slot < entries.size(); ++slot) {
        const fs::path file = directory / LockFileName(entries[slot]);
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            return std::error_code(errno, std::generic_category());
        }
        // LOCK_NB makes a second station fail at once rather than block.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int failure = errno;
            ::close(fd);
            if (failure == EWOULDBLOCK) {
                // Returning here destroys `locks`, closing the descriptors taken so far, so no
                // earlier slot stays locked.
                return HeldSlot{slot, HolderOf(file)};
            }
            return std::error_code(failure, std::generic_category());
        }
        // The descriptor is stored before the pid is written, so an error below still closes it.
        locks.files_.push_back(fd);
        const std::string pid = std::to_string(::getpid());
        // Truncating first keeps an older, longer pid from leaving digits behind. Example: writing
        // "987" over "12345" without truncating would leave "98745".
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
            return std::error_code(errno, std::generic_category());
        }
    }
    return locks;
}

SlotLocks::~SlotLocks() {
    for (const int fd : files_) {
        ::close(fd);
    }
}

SlotLocks::SlotLocks(SlotLocks&& other) noexcept : files_(std::move(other.files_)) {
    // Clears the moved-from vector, so its destructor closes nothing.
    other.files_.clear();
}

}  // namespace veltrix::station
