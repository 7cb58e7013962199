#include "sim/PseudoTerminal.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace veltrix::sim {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void MakeRaw(int fd) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        ThrowErrno("tcgetattr");
    }
    ::cfmakeraw(&settings);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        ThrowErrno("tcsetattr");
    }
}

bool IsDanglingLink(const std::string& path) {
    struct stat entry {};
    struct stat target {};
    return ::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode) &&
           ::stat(path.c_str(), &target) != 0 && errno == ENOENT;
}

std::string LinkTarget(const std::string& path) {
    char target[4096];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    return length < 0 ? std::string() : std::string(target, static_cast<size_t>(length));
}

// A link that points to nothing was left by a simulator that could not remove it (SIGKILL):
// it is replaced. So is one that leads to this very pty, which got the number of the killed
// simulator's. Anything else under that name belongs to someone and stays.
void LinkAsComPort(const std::string& portPath, const std::string& linkPath) {
    if (::symlink(portPath.c_str(), linkPath.c_str()) == 0) {
        return;
    }
    if (errno != EEXIST) {
        ThrowErrno("symlink " + linkPath);
    }
    if (LinkTarget(linkPath) == portPath) {
        return;
    }
    if (IsDanglingLink(linkPath) && ::unlink(linkPath.c_str()) == 0 &&
        ::symlink(portPath.c_str(), linkPath.c_str()) == 0) {
        return;
    }
    const std::string target = LinkTarget(linkPath);
    throw std::runtime_error(
        linkPath + " is taken: " +
        (target.empty() ? std::string("it is no link")
                        : "it links to " + target + ", which is there (another simulator?)") +
        "; remove it or pick another COM number");
}

}  // namespace

PseudoTerminal::PseudoTerminal(const std::string& portDir, int comNumber)
    : linkPath_(portDir + "/COM" + std::to_string(comNumber)) {
    char portName[128] = {};
    if (::openpty(&deviceFd_, &portFd_, portName, nullptr, nullptr) != 0) {
        ThrowErrno("openpty");
    }
    portPath_ = portName;
    try {
        ::fcntl(deviceFd_, F_SETFD, FD_CLOEXEC);
        ::fcntl(portFd_, F_SETFD, FD_CLOEXEC);
        MakeRaw(deviceFd_);
        MakeRaw(portFd_);
        LinkAsComPort(portPath_, linkPath_);
    } catch (...) {
        ::close(deviceFd_);
        ::close(portFd_);
        throw;
    }
}

PseudoTerminal::~PseudoTerminal() {
    // Another simulator may have taken the name since (after someone removed this link).
    if (LinkTarget(linkPath_) == portPath_) {
        ::unlink(linkPath_.c_str());
    }
    HangUp();
    ::close(portFd_);
}

void PseudoTerminal::HangUp() {
    if (deviceFd_ >= 0) {
        ::close(deviceFd_);
        deviceFd_ = -1;
    }
}

}  // namespace veltrix::sim
