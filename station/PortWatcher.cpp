/*
 * Watches with inotify the nearest existing directory of each slot entry, and uses an eventfd so
 * that other threads can end a wait. Wait polls both descriptors and then drains them. It maps
 * delete and move-away events back to entry indices through directories_, which is keyed by watch
 * descriptor. It then re-adds watches, because a directory may have appeared or gone since the
 * last wait. Entries are kept absolute and normalised, so a watched directory joined with an
 * event's name compares equal as a string.
 */
#include "station/PortWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace veltrix::station {

namespace {

namespace fs = std::filesystem;

// Entries come and go; a directory on the way to them may too.
constexpr uint32_t WATCHED =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// Only removals are reported. Creation and attribute events still end the wait, but they name
// nothing.
constexpr uint32_t GONE = IN_DELETE | IN_MOVED_FROM;

// The entry's directory, or its nearest parent that exists.
std::string NearestDirectory(const std::string& entry) {
    fs::path directory = fs::path(entry).parent_path();
    std::error_code error;
    // Climbs until a directory exists or the root is reached, since "/" has no relative path.
    // Example: if /dev/serial/by-path is missing, /dev/serial is watched, and if that is missing
    // too, /dev is watched.
    while (!fs::is_directory(directory, error) && directory.has_relative_path()) {
        directory = directory.parent_path();
    }
    return directory.string();
}

}  // namespace

PortWatcher::PortWatcher(std::vector<std::string> entries)
    : inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    // A failed inotify is tolerated (-1). A failed eventfd throws, after closing the inotify
    // descriptor so it is not leaked.
    if (wake_ < 0) {
        const int error = errno;
        if (inotify_ >= 0) {
            ::close(inotify_);
        }
        throw std::system_error(error, std::generic_category(), "eventfd");
    }
    for (const std::string& entry : entries) {
        entries_.push_back(fs::absolute(entry).lexically_normal().string());
    }
    WatchDirectories();
}

PortWatcher::~PortWatcher() {
    if (inotify_ >= 0) {
        ::close(inotify_);
    }
    ::close(wake_);
}

void PortWatcher::WatchDirectories() {
    if (inotify_ < 0) {
        return;
    }
    for (const std::string& entry : entries_) {
        const std::string directory = NearestDirectory(entry);
        // Adding a watch on a directory that is already watched returns the same descriptor, so
        // repeating this after every wait only overwrites the map entry.
        const int watch = ::inotify_add_watch(inotify_, directory.c_str(), WATCHED);
        if (watch >= 0) {
            directories_[watch] = directory;
        }
    }
}

std::vector<size_t> PortWatcher::Wait(std::chrono::steady_clock::time_point deadline) {
    // Rounded up so that a deadline under 1 ms away still waits. A deadline already passed is
    // clamped to 0.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watched[] = {{wake_, POLLIN, 0}, {inotify_, POLLIN, 0}};
    ::poll(watched, inotify_ >= 0 ? 2 : 1, static_cast<int>(std::max<int64_t>(0, left.count())));
    uint64_t wakes = 0;
    // An eventfd read takes and resets the whole counter. The loop ends on EAGAIN because the
    // descriptor is non-blocking.
    while (::read(wake_, &wakes, sizeof wakes) > 0) {
    }
    std::vector<size_t> gone = TakeEvents();
    // A directory made or removed changes which ones lead to the entries.
    WatchDirectories();
    return gone;
}

std::vector<size_t> PortWatcher::TakeEvents() {
    std::vector<size_t> gone;
    if (inotify_ < 0) {
        return gone;
    }
    alignas(inotify_event) char buffer[16 * 1024];
    ssize_t length = 0;
    while ((length = ::read(inotify_, buffer, sizeof buffer)) > 0) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // The cursor is advanced before any continue, past the fixed header and the name that
            // follows it.
            at += sizeof(inotify_event) + event->len;
            const auto directory = directories_.find(event->wd);
            // IN_IGNORED means the watch was removed, for example because its directory was
            // deleted. The next WatchDirectories call watches the nearest parent instead.
            if (event->mask & IN_IGNORED) {
                directories_.erase(event->wd);
                continue;
            }
            // A zero len means the event concerns the watched directory itself, so there is no
            // entry name to match.
            if (!(event->mask & GONE) || event->len == 0 || directory == directories_.end()) {
                continue;
            }
            const std::string path = (fs::path(directory->second) / event->name).string();
            // Every index with that path is reported, duplicates included.
            for (size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i] == path) {
                    gone.push_back(i);
                }
            }
        }
    }
    return gone;
}

void PortWatcher::Wake() {
    const uint64_t one = 1;
    // Adds 1 to the eventfd counter, which makes the wake descriptor readable for poll.
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

}  // namespace veltrix::station
