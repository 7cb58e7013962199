/*
 * Turns a port target into an open channel and maps device paths back to COM numbers.
 * ChannelOfDevicePath compares device numbers, so any path that stat resolves to the same
 * character device, such as a symlink under /dev/serial, yields that channel.
 */
#include "cli/ChannelSeams.h"

#include <limits.h>
#include <sys/stat.h>

#include "channel/posix/PortNames.h"
#include "channel/vci.h"

namespace veltrix::cli {

OpenAttempt OpenPort(const PortTarget& target) {
    if (!target.channel) {
        return {std::nullopt, OpenFailure::NotMapped};
    }
    if (VCI_OpenDevice(*target.channel) != 1) {
        return {std::nullopt, OpenFailure::Unexplained};
    }
    return {target.channel};
}

std::string ChannelEntry(int32_t channel) {
    char path[PATH_MAX];
    // An empty string when no path is found; stat on it then fails, so ChannelOfDevicePath skips
    // that channel.
    return vci::PortPathFor(ComName(channel).c_str(), path, sizeof path) ? path : "";
}

std::optional<int32_t> ChannelOfDevicePath(const std::string& path) {
    struct stat wanted {};
    if (::stat(path.c_str(), &wanted) != 0 || !S_ISCHR(wanted.st_mode)) {
        return std::nullopt;
    }
    for (int32_t channel = 0; channel < CHANNEL_COUNT; ++channel) {
        struct stat entry {};
        if (::stat(ChannelEntry(channel).c_str(), &entry) == 0 && S_ISCHR(entry.st_mode) &&
            entry.st_rdev == wanted.st_rdev) {
            return channel;
        }
    }
    return std::nullopt;
}

}  // namespace veltrix::cli
