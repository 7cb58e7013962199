#include "wording/PortTexts.h"

#include "channel/SystemError.h"
#include "channel/vci.h"

namespace veltrix::wording {

namespace {

std::string HolderText(const vci::PortHolder& holder) {
    if (holder.pid == 0) {
        return "held by another program";
    }
    const std::string command = holder.command[0] != '\0' ? holder.command : "a program";
    return "held by " + command + " (pid " + std::to_string(holder.pid) + ")";
}

// The system's text for the error of a failed open: errno's, or on Windows GetLastError()'s.
std::string ErrorText(int error) {
    char text[256];
    return error != 0 ? std::string(" (") + vci::SystemErrorText(error, text) + ")" : "";
}

}  // namespace

std::string OpenFailureText(const vci::OpenFailure& failure) {
    using vci::OpenStep;
    switch (failure.step) {
        case OpenStep::NoSuchEntry:
            return "no such port";
        case OpenStep::NotASerialPort:
            return "not a serial port";
        case OpenStep::HeldByAnotherProgram:
            return HolderText(failure.holder);
        case OpenStep::AlreadyOpenHere:
            return "already open in this program";
        case OpenStep::BadChannelNumber:
            return "no channel left for it (at most " + std::to_string(VCI_CHANNEL_COUNT) +
                   " ports at once)";
        case OpenStep::Open:
            return "cannot open it" + ErrorText(failure.error);
        case OpenStep::ReadLineSettings:
        case OpenStep::WriteLineSettings:
            return "cannot set its line" + ErrorText(failure.error);
        case OpenStep::Events:
        case OpenStep::Thread:
            return "out of system resources" + ErrorText(failure.error);
        case OpenStep::None:
            break;
    }
    return "cannot open it";
}

}  // namespace veltrix::wording
