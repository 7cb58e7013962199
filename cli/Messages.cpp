#include "cli/Messages.h"

#include <cstdio>

#include "channel/SystemError.h"
#include "channel/vci.h"
#include "protocol/ParameterImage.h"
#include "settings/SettingsFile.h"

namespace veltrix::cli {

namespace {

using settings::FileProblemKind;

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

std::string Joined(const std::vector<settings::Token>& items) {
    std::string text;
    for (const settings::Token& item : items) {
        if (!text.empty()) {
            text += ", ";
        }
        text += settings::ValueJson(settings::ValueOfToken(item)).dump();
    }
    return text;
}

std::string RangeText(const settings::NumberRange& range) {
    return std::to_string(range.least) + " to " + std::to_string(range.most);
}

const char* TypeText(settings::ValueType type) {
    switch (type) {
        case settings::ValueType::Text:
            return "text";
        case settings::ValueType::Number:
            return "a whole number";
        case settings::ValueType::TrueFalse:
            return "true or false";
        case settings::ValueType::HexText:
            return "hexadecimal text such as \"0x7FF\"";
        case settings::ValueType::Object:
            return "an object { ... }";
        case settings::ValueType::List:
            return "a list [ ... ]";
    }
    return "";
}

std::string Why(const settings::FileProblem& problem) {
    const std::string found = problem.found.empty() ? "" : problem.found + " ";
    switch (problem.kind) {
        case FileProblemKind::NotJson:
            return "not JSON: stops at line " + std::to_string(problem.line) + ", column " +
                   std::to_string(problem.column);
        case FileProblemKind::WrongFormat:
            return "not a settings file: \"format\" must be \"" +
                   std::string(settings::FILE_FORMAT) + "\"" +
                   (problem.found.empty() ? "" : ", not " + problem.found);
        case FileProblemKind::WrongVersion:
            return "version " + problem.found + " is not known to this veltrix, which reads " +
                   std::to_string(settings::FILE_VERSION);
        case FileProblemKind::UnknownKey:
            return "unknown key";
        case FileProblemKind::Missing:
            return "missing";
        case FileProblemKind::WrongType:
            if (!problem.allowed.empty()) {
                return found + "is of the wrong type; allowed: " + Joined(problem.allowed) +
                       ", or {\"raw\": N}";
            }
            return found + "is of the wrong type; expected " +
                   TypeText(problem.expected.value_or(settings::ValueType::Text));
        case FileProblemKind::NotAllowed:
            if (problem.range) {
                return found + "is not allowed; allowed: a whole number from " +
                       RangeText(*problem.range);
            }
            return found + "is not allowed; allowed: " + Joined(problem.allowed) +
                   ", or {\"raw\": N} for a value the device holds outside the list";
        case FileProblemKind::NotHexText:
            return found + "is no identifier: write \"0x\" and 1 to 8 hexadecimal digits";
        case FileProblemKind::BothTimings:
            return "holds both \"bitrate\" and \"bitTiming\": keep the one in use";
        case FileProblemKind::TooManyRanges:
            return problem.found + " ranges, more than the " +
                   std::to_string(protocol::FILTER_SLOTS) + " a device holds";
        case FileProblemKind::ReversedRange:
            return found + "has its first identifier above its last";
        case FileProblemKind::IdentifierTooWide:
            return found + "is wider than its frame type allows (up to " +
                   settings::HexText(problem.range ? problem.range->most : 0) + ")";
    }
    return "refused";
}

}  // namespace

std::string FileProblemText(const std::string& file, const settings::FileProblem& problem) {
    std::string text = file + ": ";
    if (!problem.path.empty()) {
        text += problem.path + ": ";
    }
    return text + Why(problem);
}

std::string ReadFailureText(const settings::FileText& file) {
    switch (file.failure) {
        case settings::ReadFailure::IsDirectory:
            return "is a directory";
        case settings::ReadFailure::CannotOpen:
            return file.error.message();
        case settings::ReadFailure::CannotRead:
            return "cannot be read";
        case settings::ReadFailure::TooLarge:
            return "is larger than " + std::to_string(settings::SETTINGS_FILE_LIMIT / 1024) +
                   " KiB: no settings file";
        case settings::ReadFailure::None:
            break;
    }
    return "";
}

std::string DifferenceText(const settings::SettingDifference& difference) {
    return difference.key + ": " + settings::ValueText(difference.before) + " -> " +
           settings::ValueText(difference.after);
}

std::string RewrittenByteText(const ByteChange& change) {
    char text[96];
    std::snprintf(text, sizeof text, "byte %zu: 0x%02X -> 0x%02X (no setting carries it)",
                  change.offset, change.before, change.after);
    return text;
}

namespace {

std::string TransactionOutcomeText(const DeviceResult& result) {
    using protocol::ReadResult;
    switch (result.outcome) {
        case Outcome::Read:
            return "read";
        case Outcome::Unchanged:
            return "unchanged, not written";
        case Outcome::WouldChange:
            return "would change, not written (dry run)";
        case Outcome::Written:
            return "written and verified";
        case Outcome::NotWritten:
            return "not written: interrupted";
        case Outcome::PortUnavailable:
            return "port unavailable: " + OpenFailureText(result.openFailure);
        case Outcome::ReadFailed:
            switch (result.read.result) {
                case ReadResult::RequestNotSent:
                    return "port refused the read request";
                case ReadResult::ShortReply:
                    return result.read.bytesReceived == 0
                               ? "no answer"
                               : "bad reply: " + std::to_string(result.read.bytesReceived) +
                                     " of " + std::to_string(protocol::PARAMETER_IMAGE_SIZE) +
                                     " bytes in time";
                case ReadResult::BadChecksum:
                    return "bad reply: wrong checksum";
                case ReadResult::Succeeded:
                    break;
            }
            return "read failed";
        case Outcome::BackupFailed:
            return "backup not saved (" + result.backupError.message() + "), not written";
        case Outcome::WriteNotSent:
            return "port refused the write request, not written";
        case Outcome::ReadBackFailed:
            return "written, but the read-back failed: unknown whether the device stored it";
        case Outcome::ReadBackDiffers:
            return "written, but the read-back differs from byte " +
                   std::to_string(result.write ? result.write->firstDifference : 0);
    }
    return "";
}

}  // namespace

std::string OutcomeText(const DeviceResult& result) {
    const std::string text = TransactionOutcomeText(result);
    const bool failedOnTheLine = result.outcome == Outcome::ReadFailed ||
                                 result.outcome == Outcome::WriteNotSent ||
                                 result.outcome == Outcome::ReadBackFailed;
    return result.portLost && failedOnTheLine ? text + " (the port went away)" : text;
}

std::string DeviceHeading(const DeviceResult& result) {
    if (!result.identity) {
        return result.target.label;
    }
    return result.target.label + " (" + settings::SerialNumberText(*result.identity) + ")";
}

std::string BytesNotKeptText(const std::string& label, const std::vector<size_t>& offsets) {
    std::string text = label + ": the device holds bytes that no setting carries (";
    for (size_t i = 0; i < offsets.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(offsets[i]);
    }
    return text + "); a settings file cannot keep them, and a write sets them as the tool does";
}

std::string ExitStatusHelp() {
    return "Exit status:\n"
           "  0    done\n"
           "  1    differences found (diff, write --dry-run)\n"
           "  2    usage error, or a file that cannot be read\n"
           "  3    settings file invalid: nothing was sent to any device\n"
           "  4    port unavailable (missing, held by another program, not a serial device, or "
           "lost)\n"
           "  5    device did not answer, or sent a bad reply\n"
           "  6    read-back after a write differs\n"
           "  7    backup could not be saved: that device was not written\n"
           "  130  interrupted (Ctrl-C): writes already sent were verified, no other started\n"
           "Several devices: the highest status of them.\n";
}

}  // namespace veltrix::cli
