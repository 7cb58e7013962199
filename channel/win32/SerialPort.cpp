#include "channel/SerialPort.h"

#include <algorithm>

#include "channel/win32/Handles.h"

namespace vci {

namespace {

// How often the reader looks at the input queue: Win32 has no wait for queued bytes on a port
// opened for synchronous I/O.
constexpr DWORD kQueuePollMs = 1;

OpenStep StepOfRefusal(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return OpenStep::NoSuchEntry;
        // What a COM port that someone else holds answers to an exclusive open.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return OpenStep::HeldByAnotherProgram;
        default:
            return OpenStep::Open;
    }
}

// The bytes in the driver's input queue. The query also clears the port's error state, so that
// reception goes on after framing, parity or overrun errors. It fails on a port only once the
// device is gone (a USB adapter pulled out; under Wine, the other end of the pseudo-terminal
// closed), whatever code it fails with.
bool QueuedBytes(HANDLE port, DWORD& queued) {
    DWORD errors = 0;
    COMSTAT status{};
    if (!::ClearCommError(port, &errors, &status)) {
        return false;
    }
    queued = status.cbInQue;
    return true;
}

}  // namespace

bool SerialPort::OpenExclusive(const char* path, OpenFailure& failure) {
    // Share mode 0: Windows refuses this open while any program holds the port, and every other
    // open while this one does. Synchronous I/O, no overlapped operations.
    const HANDLE port =
        ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        failure = {StepOfRefusal(error), static_cast<int>(error)};
        return false;
    }
    // A disk file or a pipe by that name is no serial port.
    if (::GetFileType(port) != FILE_TYPE_CHAR) {
        ::CloseHandle(port);
        failure = {OpenStep::NotASerialPort};
        return false;
    }
    handle_ = FromHandle(port);
    sentBy_ = {};
    queueShown_ = true;
    return true;
}

void SerialPort::Close() {
    if (IsOpen()) {
        // What is still unsent at the last write's deadline is dropped: the close would
        // otherwise wait for it to drain.
        if (!WaitSent()) {
            ::PurgeComm(AsHandle(handle_), PURGE_TXABORT | PURGE_TXCLEAR);
        }
        ::CloseHandle(AsHandle(handle_));
        handle_ = kNoHandle;
    }
}

bool SerialPort::ReadLineSettings(LineSettings& settings) const {
    settings = {};
    settings.DCBlength = sizeof settings;
    return ::GetCommState(AsHandle(handle_), &settings) != 0;
}

bool SerialPort::WriteLineSettings(const LineSettings& settings) const {
    return ::SetCommState(AsHandle(handle_), const_cast<LineSettings*>(&settings)) != 0;
}

void SerialPort::Purge() const {
    ::PurgeComm(AsHandle(handle_), PURGE_TXCLEAR | PURGE_RXCLEAR);
}

PortRead SerialPort::ReadQueued(uint8_t* buffer, uint32_t size, uint32_t& got) const {
    got = 0;
    const HANDLE port = AsHandle(handle_);
    DWORD queued = 0;
    if (!QueuedBytes(port, queued)) {
        return PortRead::Gone;
    }
    if (queued == 0) {
        return PortRead::Nothing;
    }
    // Only what is queued, so the read returns at once whatever time-outs the port has.
    DWORD read = 0;
    if (!::ReadFile(port, buffer, std::min<DWORD>(queued, size), &read, nullptr)) {
        // A line error aborts the read on a port that aborts on errors, and the port goes on
        // working: only the status query tells whether the device is gone.
        return QueuedBytes(port, queued) ? PortRead::Nothing : PortRead::Gone;
    }
    got = read;
    return read > 0 ? PortRead::Bytes : PortRead::Nothing;
}

bool SerialPort::QueuedOutput(uint32_t& bytes) const {
    DWORD errors = 0;
    COMSTAT status{};
    if (!::ClearCommError(AsHandle(handle_), &errors, &status)) {
        return false;
    }
    bytes = status.cbOutQue;
    return true;
}

void SerialPort::DropOwnUnsent(uint32_t ownBytes) const {
    uint32_t queued = 0;
    if (queueShown_ && ownBytes > 0 && QueuedOutput(queued) && queued <= ownBytes) {
        ::PurgeComm(AsHandle(handle_), PURGE_TXABORT | PURGE_TXCLEAR);
    }
}

bool SerialPort::WriteAll(const void* data, uint32_t length, uint64_t timeoutMs) {
    if (length == 0) {
        return true;
    }
    const HANDLE port = AsHandle(handle_);
    // The deadline is this write's time-out alone: the port's own time-outs come back after it.
    COMMTIMEOUTS kept{};
    if (!::GetCommTimeouts(port, &kept)) {
        return false;
    }
    COMMTIMEOUTS deadline = kept;
    deadline.WriteTotalTimeoutMultiplier = 0;
    deadline.WriteTotalTimeoutConstant =
        static_cast<DWORD>(std::min<uint64_t>(timeoutMs, MAXDWORD));
    if (!::SetCommTimeouts(port, &deadline)) {
        return false;
    }
    DWORD written = 0;
    const bool all = ::WriteFile(port, data, length, &written, nullptr) && written == length;
    ::SetCommTimeouts(port, &kept);
    if (!all) {
        // Whatever still waits to go out would hold up the next write.
        ::PurgeComm(port, PURGE_TXABORT | PURGE_TXCLEAR);
    }
    return all;
}

PortWait SerialPort::WaitReadable(const Event& wake, uint32_t timeoutMs) const {
    const HANDLE port = AsHandle(handle_);
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        DWORD queued = 0;
        if (!QueuedBytes(port, queued)) {
            return PortWait::Gone;
        }
        if (queued > 0) {
            return PortWait::Readable;
        }
        if (::WaitForSingleObject(AsHandle(wake.Handle()), kQueuePollMs) == WAIT_OBJECT_0) {
            return PortWait::Woken;
        }
        if (::GetTickCount64() >= deadline) {
            return PortWait::TimedOut;
        }
    }
}

void SetFixedLineFormat(LineSettings& settings) {
    // Exactly these four: flow control, the handshake lines and the special characters stay as
    // the port had them. Windows keeps every port in binary mode.
    settings.BaudRate = CBR_115200;
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
}

}  // namespace vci
