#include "channel/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>

#include "channel/linux/PortHolders.h"
#include "channel/linux/PortKind.h"

namespace vci {

namespace {

OpenStep StepOfMissing(int error) {
    return error == ENOENT || error == ENOTDIR ? OpenStep::NoSuchEntry : OpenStep::Open;
}

// A descriptor the open gives back without having done anything with the port: a plain close,
// which neither flushes nor touches the exclusive mode of whoever holds it.
bool Refuse(int fd, OpenFailure& failure, OpenFailure reason) {
    ::close(fd);
    failure = reason;
    return false;
}

bool RefuseHeld(int fd, OpenFailure& failure, int error, const PortHolder& holder) {
    const OpenStep step =
        holder.pid == ::getpid() ? OpenStep::AlreadyOpenHere : OpenStep::HeldByAnotherProgram;
    return Refuse(fd, failure, {step, error, holder});
}

}  // namespace

bool SerialPort::OpenExclusive(const char* path, OpenFailure& failure) {
    // Opening has effects of its own on some files (a FIFO's reader sees end-of-file, /dev/ptmx
    // makes a pty), so what the node is decides first.
    struct stat node {};
    if (::stat(path, &node) != 0) {
        failure = {StepOfMissing(errno), errno};
        return false;
    }
    if (!IsSerialPortNode(node)) {
        failure = {OpenStep::NotASerialPort};
        return false;
    }
    // Non-blocking for good: a missing carrier cannot hold up the open, reads take only what is
    // queued, and a write waits for room in poll(), against its deadline.
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Busy: the tty's exclusive mode, set by whoever holds it, refuses all but root.
        const int error = errno;
        failure = {error == EBUSY ? OpenStep::HeldByAnotherProgram : StepOfMissing(error),
                   error,
                   {error == EBUSY ? HoldSign::ExclusiveFlag : HoldSign::None}};
        return false;
    }
    if (!IsSerialPortDescriptor(fd, node)) {
        return Refuse(fd, failure, {OpenStep::NotASerialPort});
    }
    // Nothing is purged or configured before it is clear that nobody else uses the port. flock
    // refuses a second holder in any process, root included; TIOCEXCL also keeps programs that
    // do not lock from opening the tty. Both are taken before the look for other holders, so
    // that nobody can come in while it looks; a holder found gets the port back as it was.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        return RefuseHeld(fd, failure, error, LockHolderOf(node));
    }
    int exclusiveBefore = 0;
    if (::ioctl(fd, TIOCGEXCL, &exclusiveBefore) != 0) {
        exclusiveBefore = 0;
    }
    ::ioctl(fd, TIOCEXCL);
    if (PortHolder holder; FindOtherHolder(fd, node, exclusiveBefore != 0, holder)) {
        if (exclusiveBefore == 0) {
            ::ioctl(fd, TIOCNXCL);
        }
        return RefuseHeld(fd, failure, 0, holder);
    }
    handle_ = fd;
    sentBy_ = {};
    queueShown_ = !IsPtyPortEnd(node.st_rdev);
    return true;
}

void SerialPort::Close() {
    if (IsOpen()) {
        if (!WaitSent()) {
            ::tcflush(handle_, TCOFLUSH);
        }
        ::ioctl(handle_, TIOCNXCL);
        ::close(handle_);
        handle_ = kNoHandle;
    }
}

bool SerialPort::ReadLineSettings(LineSettings& settings) const {
    return ::tcgetattr(handle_, &settings) == 0;
}

bool SerialPort::WriteLineSettings(const LineSettings& settings) const {
    return ::tcsetattr(handle_, TCSANOW, &settings) == 0;
}

void SerialPort::Purge() const {
    ::tcflush(handle_, TCIOFLUSH);
}

PortRead SerialPort::ReadQueued(uint8_t* buffer, uint32_t size, uint32_t& got) const {
    // Non-blocking, with VMIN and VTIME 0: whatever is queued, up to `size`, and no waiting.
    ssize_t received;
    do {
        received = ::read(handle_, buffer, size);
    } while (received < 0 && errno == EINTR);
    got = received > 0 ? static_cast<uint32_t>(received) : 0;
    if (received >= 0 || errno == EAGAIN) {
        return got > 0 ? PortRead::Bytes : PortRead::Nothing;
    }
    // A hung-up tty (an adapter pulled out) fails with EIO; a vanished device with these.
    return errno == EIO || errno == ENXIO || errno == ENODEV ? PortRead::Gone : PortRead::Nothing;
}

namespace {

using Clock = std::chrono::steady_clock;

// True once the port has room for more bytes; false at the deadline or when the port is gone.
bool WaitWritable(int fd, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd port{fd, POLLOUT, 0};
        const int ready =
            ::poll(&port, 1, static_cast<int>(std::min<int64_t>(left.count(), INT_MAX)));
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        if (ready > 0) {
            return (port.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
        }
    }
}

}  // namespace

bool SerialPort::QueuedOutput(uint32_t& bytes) const {
    int queued = 0;
    if (::ioctl(handle_, TIOCOUTQ, &queued) != 0) {
        return false;
    }
    bytes = queued > 0 ? static_cast<uint32_t>(queued) : 0;
    return true;
}

void SerialPort::DropOwnUnsent(uint32_t ownBytes) const {
    uint32_t queued = 0;
    if (queueShown_ && ownBytes > 0 && QueuedOutput(queued) && queued <= ownBytes) {
        ::tcflush(handle_, TCOFLUSH);
    }
}

bool SerialPort::WriteAll(const void* data, uint32_t length, uint64_t timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto* next = static_cast<const uint8_t*>(data);
    uint32_t left = length;
    while (left > 0) {
        const ssize_t written = ::write(handle_, next, left);
        if (written > 0) {
            next += written;
            left -= static_cast<uint32_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN) {
            if (!WaitWritable(handle_, deadline)) {
                DropOwnUnsent(length - left);
                return false;
            }
        } else {
            return false;
        }
    }
    sentBy_ = std::max(sentBy_, deadline);
    return true;
}

PortWait SerialPort::WaitReadable(const Event& wake, uint32_t timeoutMs) const {
    pollfd watched[] = {{handle_, POLLIN, 0}, {wake.Handle(), POLLIN, 0}};
    const int waitMs = timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs);
    const int ready = ::poll(watched, 2, waitMs);
    if (ready < 0) {
        return errno == EINTR ? PortWait::TimedOut : PortWait::Gone;
    }
    if (watched[1].revents != 0) {
        return PortWait::Woken;
    }
    // A hung-up tty reports this at once and forever; the caller must wait another way.
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return PortWait::Gone;
    }
    return (watched[0].revents & POLLIN) != 0 ? PortWait::Readable : PortWait::TimedOut;
}

void SetFixedLineFormat(LineSettings& settings) {
    ::cfsetispeed(&settings, B115200);
    ::cfsetospeed(&settings, B115200);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP | INLCR | IGNCR |
                               ICRNL | IUCLC | IXON | IXOFF | IXANY | IMAXBEL);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_lflag &=
        ~static_cast<tcflag_t>(ICANON | ECHO | ECHOE | ECHOK | ECHONL | ISIG | IEXTEN);
    // Reads return at once with whatever is queued.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
}

}  // namespace vci
