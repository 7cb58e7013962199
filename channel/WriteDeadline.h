// How long a write may wait for the port to take its bytes before the channel gives up on it.
#pragma once

#include <chrono>
#include <cstdint>

namespace vci {

// The line's pace: 115200 baud, ten bits a byte (start, eight data, stop).
inline constexpr uint64_t LINE_BYTES_PER_SECOND = 115200 / 10;
// Beyond the bytes' own time on the line: room for a full 4 KB transmit queue ahead of them
// (356 ms at 115200 baud) and for the scheduler.
inline constexpr uint64_t WRITE_MARGIN_MS = 500;

// How long `bytes` take on the line.
constexpr std::chrono::microseconds LineTime(uint64_t bytes) {
    return std::chrono::microseconds(bytes * 1000000 / LINE_BYTES_PER_SECOND);
}

// A write of `length` bytes that takes longer has met a line that does not move: a device that
// stopped reading, or a handshake line held low by a device that is gone.
constexpr uint64_t WriteDeadlineMs(uint32_t length) {
    return (uint64_t{length} * 1000 + LINE_BYTES_PER_SECOND - 1) / LINE_BYTES_PER_SECOND +
           WRITE_MARGIN_MS;
}

}  // namespace vci
