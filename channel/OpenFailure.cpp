/*
 * Turns an OpenFailure into one line of text: the step's phrase, then the holder's sign, pid and
 * command in parentheses when there is a sign, then the system's error text after a colon. Each
 * piece goes through Append, which writes with snprintf into the span and clamps the length at its
 * last byte, so a text too long is cut short without error and stays terminated.
 */
#include "channel/OpenFailure.h"

#include <algorithm>
#include <cstdio>

#include "channel/SystemError.h"

namespace vci {

namespace {

const char* StepText(OpenStep step) {
    switch (step) {
        case OpenStep::None:
            return "no failure";
        case OpenStep::BadChannelNumber:
            return "no such channel number";
        case OpenStep::AlreadyOpenHere:
            return "already open in this process";
        case OpenStep::NoSuchEntry:
            return "no such port";
        case OpenStep::NotASerialPort:
            return "not a serial port";
        case OpenStep::HeldByAnotherProgram:
            return "held by another program";
        case OpenStep::Open:
            return "cannot open the device";
        case OpenStep::ReadLineSettings:
            return "cannot read the line settings";
        case OpenStep::WriteLineSettings:
            return "cannot set the line settings";
        case OpenStep::Events:
            return "cannot create the channel's events";
        case OpenStep::Thread:
            return "cannot start the reader thread";
    }
    // This is reached only for a value outside the enumeration.
    return "unknown failure";
}

const char* SignText(HoldSign sign) {
    switch (sign) {
        case HoldSign::None:
            // A null sign makes SpellOpenFailure leave out the parenthesised part entirely.
            return nullptr;
        case HoldSign::Lock:
            return "locked";
        case HoldSign::ExclusiveFlag:
            return "exclusive mode";
        case HoldSign::UucpLockFile:
            return "UUCP lock file";
        case HoldSign::OpenDescriptor:
            return "open descriptor";
    }
    return nullptr;
}

// Appends to text[used...] what fits; the new length, never beyond the last byte.
size_t Append(std::span<char> text, size_t used, const char* format, auto... values) {
    const int written = std::snprintf(text.data() + used, text.size() - used, format, values...);
    // snprintf returns the length it wanted, not what it wrote, hence the clamp. For a size of 10,
    // used 5 and " (locked", it returns 8, giving min(9, 13) = 9. Later calls then have room for
    // the terminator only and stay at 9.
    return written < 0 ? used : std::min(text.size() - 1, used + static_cast<size_t>(written));
}

}  // namespace

const char* SpellOpenFailure(const OpenFailure& failure, std::span<char> text) {
    // An empty span has no room even for the terminator.
    if (text.empty()) {
        return nullptr;
    }
    text[0] = '\0';
    size_t used = Append(text, 0, "%s", StepText(failure.step));
    const PortHolder& holder = failure.holder;
    if (const char* sign = SignText(holder.sign)) {
        used = Append(text, used, " (%s", sign);
        if (holder.pid != 0) {
            used = Append(text, used, ", pid %d", static_cast<int>(holder.pid));
        }
        if (holder.command[0] != '\0') {
            // The precision bounds the read to the field's 16 bytes, as a name may fill it without
            // a terminator.
            used = Append(text, used, ", %.*s", static_cast<int>(sizeof holder.command),
                          holder.command);
        }
        used = Append(text, used, "%s", ")");
    }
    if (failure.error != 0) {
        char reason[128];
        // The new length is not kept, because nothing is appended after the error text.
        Append(text, used, ": %s", SystemErrorText(failure.error, reason));
    }
    return text.data();
}

}  // namespace vci
