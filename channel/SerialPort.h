// The serial port services the channel layer needs; each platform implements them.
#pragma once

#include <chrono>
#include <cstdint>

#include "channel/Event.h"
#include "channel/NativeTypes.h"
#include "channel/OpenFailure.h"

namespace vci {

// What one wait of the reader on its port found.
enum class PortWait { Readable, Woken, TimedOut, Gone };
// What one read of the queued bytes found.
enum class PortRead { Bytes, Nothing, Gone };

// One serial port held exclusively. A plain value without destructor, like Event.
class SerialPort {
  public:
    // Opens the serial port at `path` for reading and writing and holds it, unless it is no
    // serial port or someone else holds it; then `failure` says why and the port is untouched.
    bool OpenExclusive(const char* path, OpenFailure& failure);
    bool IsOpen() const { return handle_ != kNoHandle; }
    // Lets what writes were acknowledged for leave until the last write's deadline, then drops
    // whatever still waits: a tty's close would wait for it to drain.
    void Close();

    bool ReadLineSettings(LineSettings& settings) const;
    bool WriteLineSettings(const LineSettings& settings) const;
    // Drops whatever waits in the driver's transmit and receive queues.
    void Purge() const;

    // Takes up to `size` bytes that the driver has already received; never blocks.
    PortRead ReadQueued(uint8_t* buffer, uint32_t size, uint32_t& got) const;
    // True once the driver has taken every byte. False when it has not within timeoutMs: then
    // the bytes of this write that wait in the transmit queue are dropped where the driver shows
    // that nothing else waits there; bytes of earlier writes, acknowledged already, never are.
    bool WriteAll(const void* data, uint32_t length, uint64_t timeoutMs);
    // True once every byte the driver took has left the port (a pty hands them over at once);
    // false when some still wait at the last write's deadline, or the port is gone.
    bool WaitSent() const;

    // Waits until bytes are queued, `wake` is signalled, the port is gone, or timeoutMs pass.
    PortWait WaitReadable(const Event& wake, uint32_t timeoutMs) const;

  private:
    // The bytes in the driver's transmit queue; false when the port cannot tell.
    bool QueuedOutput(uint32_t& bytes) const;
    // Drops what waits in the transmit queue when it is `ownBytes` of a write that gave up, or
    // fewer, and nothing of earlier writes.
    void DropOwnUnsent(uint32_t ownBytes) const;

    NativeHandle handle_ = kNoHandle;
    // When the last write's bytes are to have left the port.
    std::chrono::steady_clock::time_point sentBy_{};
    // Whether the driver's transmit queue shows what waits in it: a pty's hands every byte to
    // the other end at once, and a flush there drops what that end has yet to read.
    bool queueShown_ = false;
};

// 115200 baud, 8 data bits, no parity, one stop bit. Hardware flow control and the modem lines
// keep what `settings` held. On POSIX the line also passes every byte value through unaltered;
// on Windows, whose ports are always binary, exactly those four settings change.
void SetFixedLineFormat(LineSettings& settings);

}  // namespace vci
