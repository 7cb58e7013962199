/*
 * Explains a failed port open by the step that failed. Each step gets fixed words, with the
 * system's error text added where one is known. A busy port gets the holder's command and pid. A
 * permission refusal gets the node's owner, group and mode, found by AccessOf.
 */
#include "wording/PortTexts.h"

#include <cerrno>
#include <cstdio>

#include "channel/PortDescription.h"
#include "channel/SystemError.h"
#include "channel/vci.h"
#include "wording/PortDescriptionTexts.h"

namespace veltrix::wording {

namespace {

std::string HolderText(const vci::PortHolder& holder) {
    // A pid of 0 means the holder is not known, so neither a name nor a pid is shown.
    if (holder.pid == 0) {
        return "held by another program";
    }
    const std::string command = holder.command[0] != '\0' ? holder.command : "a program";
    return "held by " + command + " (pid " + std::to_string(holder.pid) + ")";
}

// The system's text for the error of a failed open: errno's, or on Windows GetLastError()'s.
std::string ErrorText(int error) {
    char text[256];
    // Error 0 adds nothing. Otherwise " (text)" follows the reason, with the system's words
    // written into the local buffer.
    return error != 0 ? std::string(" (") + vci::SystemErrorText(error, text) + ")" : "";
}

std::string NoSuchPortText(const std::string& path) {
    return path.empty() ? "no such port" : "no such port (nothing at " + PrintableText(path) + ")";
}

// The node's owner and group, which decide who opens it: a user not in the group (dialout on
// Debian) is refused. Told from the failure's error and the node's stat, not by trying.
std::string OpenText(const vci::OpenFailure& failure, const std::string& path) {
    // Only a refusal with a known path is looked into. When AccessOf finds nothing, the plain
    // error text is given instead.
    const bool refused = failure.error == EACCES || failure.error == EPERM;
    const std::optional<vci::NodeAccess> access =
        refused && !path.empty() ? vci::AccessOf(path) : std::nullopt;
    if (!access) {
        return "cannot open it" + ErrorText(failure.error);
    }
    const std::string device = PrintableText(access->device);
    if (access->groupMayOpen) {
        return "permission denied: " + device + " opens for members of group " +
               PrintableText(access->group);
    }
    char mode[8];
    // Four octal digits, so mode 0660 prints "0660".
    std::snprintf(mode, sizeof mode, "%04o", access->mode);
    return "permission denied: " + device + " (owner " + PrintableText(access->owner) + ", group " +
           PrintableText(access->group) + ", mode " + mode + ")";
}

}  // namespace

std::string OpenFailureText(const vci::OpenFailure& failure, const std::string& path) {
    using vci::OpenStep;
    switch (failure.step) {
        case OpenStep::NoSuchEntry:
            return NoSuchPortText(path);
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
            return OpenText(failure, path);
        case OpenStep::ReadLineSettings:
        // Reading and writing the line settings share one text, as do the event and thread steps.
        // None and any other value end in "cannot open it".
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
