/*
 * Classifies character devices by number: pty port ends by majors 136 to 143, the /dev/ptmx
 * multiplexer by major 5 minor 2, and other terminals by the tty class link under /sys/dev/char.
 * The node check runs before any open, and the descriptor check afterwards confirms that the open
 * reached the same device.
 */
#include "channel/linux/PortKind.h"

#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vci {

namespace {

constexpr unsigned kTerminalAliasMajor = 5;  // /dev/tty, /dev/console, /dev/ptmx
constexpr unsigned kPtyMultiplexerMinor = 2;
constexpr unsigned kFirstPtyPortMajor = 136;
constexpr unsigned kLastPtyPortMajor = 143;
constexpr unsigned kMinorsPerMajor = 256;
constexpr char kCharDevices[] = "/sys/dev/char";
constexpr char kTtyClass[] = "/tty";

// The kernel's device model, when /sys is there: true when the device is of the tty class.
// Without /sys it cannot tell, and the descriptor's check after the open has to do.
bool FiledAsTerminal(dev_t device) {
    char link[64];
    std::snprintf(link, sizeof link, "%s/%u:%u/subsystem", kCharDevices, ::major(device),
                  ::minor(device));
    char target[256];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length < 0) {
        // A missing entry counts as a terminal only when /sys/dev/char itself is absent, leaving
        // the decision to the descriptor check; a missing entry in a present /sys means the device
        // is no tty.
        return errno == ENOENT && ::access(kCharDevices, F_OK) != 0;
    }
    target[length] = '\0';
    // The link target must end in exactly "/tty", so a target such as ".../class/tty" matches.
    const size_t suffix = sizeof kTtyClass - 1;
    return static_cast<size_t>(length) >= suffix &&
           std::strcmp(target + length - suffix, kTtyClass) == 0;
}

}  // namespace

bool IsPtyPortEnd(dev_t device) {
    return ::major(device) >= kFirstPtyPortMajor && ::major(device) <= kLastPtyPortMajor;
}

uint32_t PtyIndexOf(dev_t device) {
    // Example: major 137, minor 4 gives (137 - 136) * 256 + 4 = 260, the N of /dev/pts/260.
    return (::major(device) - kFirstPtyPortMajor) * kMinorsPerMajor + ::minor(device);
}

bool IsPtyMultiplexer(dev_t device) {
    return ::major(device) == kTerminalAliasMajor && ::minor(device) == kPtyMultiplexerMinor;
}

bool IsSerialPortNode(const struct stat& node) {
    return S_ISCHR(node.st_mode) && ::major(node.st_rdev) != kTerminalAliasMajor &&
           (IsPtyPortEnd(node.st_rdev) || FiledAsTerminal(node.st_rdev));
}

bool IsSerialPortDescriptor(int fd, const struct stat& node) {
    struct stat opened {};
    termios line{};
    unsigned ptyNumber = 0;
    return ::fstat(fd, &opened) == 0 && S_ISCHR(opened.st_mode) && opened.st_rdev == node.st_rdev &&
           ::tcgetattr(fd, &line) == 0 && ::ioctl(fd, TIOCGPTN, &ptyNumber) != 0;
}

}  // namespace vci
