// Why an open of a channel failed, as data: the front ends make the texts that people read.
#pragma once

#include <cstdint>
#include <span>

namespace vci {

// The step of the open that failed.
enum class OpenStep : uint8_t {
    None,                  // the last open succeeded, or none has been tried
    BadChannelNumber,      // not 0 to 23
    AlreadyOpenHere,       // this channel, or the same device on another, is open in this process
    NoSuchEntry,           // nothing at the port's path
    NotASerialPort,        // a file, a FIFO, a pty's device end, a device that is no terminal
    HeldByAnotherProgram,  // see PortHolder
    Open,                  // open() of the device (CreateFileA on Windows)
    ReadLineSettings,
    WriteLineSettings,
    Events,
    Thread,
};

// How a port held by another program gave itself away.
enum class HoldSign : uint8_t {
    None,
    Lock,            // flock() by another open of the device
    ExclusiveFlag,   // the tty's exclusive mode (TIOCEXCL), which root's open ignores
    UucpLockFile,    // /var/lock/LCK..<name> or /run/lock/LCK..<name> of a live process
    OpenDescriptor,  // a process has the device open
};

struct PortHolder {
    HoldSign sign = HoldSign::None;
    int32_t pid = 0;        // 0 when the system does not say
    char command[16] = {};  // the process's name (/proc/<pid>/comm); empty when unknown
};

struct OpenFailure {
    OpenStep step = OpenStep::None;
    int error = 0;  // the failed call's LastSystemError() (errno, or Windows' code); 0 if none
    PortHolder holder{};
};

// The reason in one line for a trace, such as "held by another program (open descriptor, pid 42,
// minicom)". Writes into `text`, cut to fit and always terminated, and returns it (nullptr for
// an empty `text`).
const char* SpellOpenFailure(const OpenFailure& failure, std::span<char> text);

}  // namespace vci
