/*
 * Helpers that act as the device on a pseudo-terminal and as a reader of a channel's receive ring.
 * Every wait is limited to kPatienceMs, and an expired limit ends the wait quietly rather than
 * failing.
 */
#include "tests/support/DeviceIo.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <numeric>
#include <thread>

#include "channel/vci.h"

namespace veltrix::test {

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point Deadline() {
    return Clock::now() + std::chrono::milliseconds(kPatienceMs);
}
}  // namespace

void SendFromDevice(const sim::PseudoTerminal& port, const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // A short or refused write only waits up to 10 ms for room and then tries again; the loop
        // ends only when every byte is written.
        const ssize_t written = ::write(port.DeviceFd(), bytes.data() + sent, bytes.size() - sent);
        if (written > 0) {
            sent += static_cast<size_t>(written);
        } else {
            pollfd writable{port.DeviceFd(), POLLOUT, 0};
            ::poll(&writable, 1, 10);
        }
    }
}

void FillLineTowardDevice(const sim::PseudoTerminal& port) {
    // A tty keeps at most 4095 bytes unread (N_TTY_BUF_SIZE - 1); until the device end holds
    // them, the pty goes on moving bytes there from its own buffers, a little later, and room
    // comes back at the port end.
    constexpr int kDeviceEndHolds = 4095;
    const int fd = ::open(port.PortPath().c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const std::vector<uint8_t> filler(4096, 0xEE);
    const auto deadline = Deadline();
    int held = 0;
    while (Clock::now() < deadline) {
        // Writes until the port end refuses, and then asks how many bytes the device end already
        // holds.
        while (::write(fd, filler.data(), filler.size()) > 0) {
        }
        ::ioctl(port.DeviceFd(), FIONREAD, &held);
        // Only when the device end holds its maximum and even a single byte is refused is the line
        // full for good; otherwise the pty may still move bytes across, so the loop sleeps and
        // tries again.
        if (held >= kDeviceEndHolds && ::write(fd, filler.data(), 1) <= 0) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(fd);
}

std::vector<uint8_t> ReceiveAtDevice(const sim::PseudoTerminal& port, size_t count) {
    std::vector<uint8_t> received;
    const auto deadline = Deadline();
    // Returns fewer than `count` bytes if the deadline passes, or more if the last read brought
    // extra bytes.
    while (received.size() < count && Clock::now() < deadline) {
        pollfd readable{port.DeviceFd(), POLLIN, 0};
        if (::poll(&readable, 1, 10) <= 0) {
            continue;
        }
        uint8_t chunk[4096];
        const ssize_t got = ::read(port.DeviceFd(), chunk, sizeof chunk);
        if (got > 0) {
            received.insert(received.end(), chunk, chunk + got);
        }
    }
    return received;
}

bool WaitUntilReceived(int32_t channel, uint32_t count) {
    const auto deadline = Deadline();
    // Polls every 200 µs, so a satisfied count is noticed almost at once.
    while (VCI_GetReceiveNum(channel, 0) < count) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

std::vector<uint8_t> TakeReceived(int32_t channel) {
    std::vector<uint32_t> values(VCI_GetReceiveNum(channel, 0));
    // Shrinks the buffer to the number VCI_ReadDevice reports, in case fewer values were read than
    // were counted.
    values.resize(
        VCI_ReadDevice(channel, 0, values.data(), static_cast<uint32_t>(values.size()), 0));
    // Each 32-bit value is narrowed to uint8_t, keeping only its low 8 bits.
    return {values.begin(), values.end()};
}

std::vector<uint8_t> EveryByteValue() {
    std::vector<uint8_t> bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

}  // namespace veltrix::test
