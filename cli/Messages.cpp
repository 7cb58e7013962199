/*
 * Builds the user-facing strings from setting differences, byte changes and DeviceResult values.
 * OutcomeText maps each Outcome to a short phrase through a switch. It then appends a note when
 * the port was lost during a failure on the line. The other functions join keys, offsets and
 * labels with fixed punctuation.
 */
#include "cli/Messages.h"

#include <cstdio>

#include "channel/vci.h"
#include "protocol/ParameterImage.h"
#include "wording/AnswerTexts.h"
#include "wording/PortTexts.h"
#include "wording/SettingTexts.h"

namespace veltrix::cli {

std::string DifferenceText(const settings::SettingDifference& difference) {
    return difference.key + ": " + wording::ValueText(difference.before) + " -> " +
           wording::ValueText(difference.after);
}

std::string OnlyInText(const std::vector<std::string>& keys, const std::string& side) {
    std::string text = "only in " + side + ":";
    for (const std::string& key : keys) {
        // The first key is told apart by its address and gets a space, the rest a comma. For
        // example, keys {a, b} with side "COM3" give "only in COM3: a, b", and no keys give "only
        // in COM3:".
        text += (&key == &keys.front() ? " " : ", ") + key;
    }
    return text;
}

std::string RewrittenByteText(const settings::ByteChange& change) {
    // snprintf truncates to these 96 bytes rather than writing past them.
    char text[96];
    std::snprintf(text, sizeof text, "byte %zu: 0x%02X -> 0x%02X (no setting carries it)",
                  change.offset, change.before, change.after);
    return text;
}

namespace {

std::string TransactionOutcomeText(const DeviceResult& result) {
    switch (result.outcome) {
        case Outcome::Read:
            return "read";
        case Outcome::Saved:
            return "read, saved to " + result.file.string();
        case Outcome::NotSaved:
            return "read, not saved to " + result.file.string() + ": " +
                   wording::WriteErrorText(result.fileError);
        case Outcome::Unchanged:
            return "unchanged, not written";
        case Outcome::WouldChange:
            return "would change, not written (dry run)";
        case Outcome::Written:
            return "written and verified";
        case Outcome::NotWritten:
            return "not written: interrupted";
        case Outcome::PortUnavailable:
            return "port unavailable: " +
                   wording::OpenFailureText(result.openFailure, PathOf(result.target));
        case Outcome::ReadFailed:
            return wording::ReadOutcomeText(result.read);
        case Outcome::BackupFailed:
            return "backup not saved (" + wording::WriteErrorText(result.backupError) +
                   "), not written";
        case Outcome::WriteNotSent:
            return "port refused the write request, not written";
        case Outcome::ReadBackFailed:
            return "written, but the read-back failed: unknown whether the device stored it";
        case Outcome::ReadBackDiffers:
            return "written, but the read-back differs from byte " +
                   std::to_string(result.write ? result.write->firstDifference : 0);
    }
    // Reached for an outcome value that matches no case above, giving an empty text.
    return "";
}

}  // namespace

std::string OutcomeText(const DeviceResult& result) {
    const std::string text = TransactionOutcomeText(result);
    // Only these three failures happen while talking on the line, where a lost port explains them.
    // A ReadFailed result with portLost gets " (the port went away)"; PortUnavailable does not,
    // even with portLost.
    const bool failedOnTheLine = result.outcome == Outcome::ReadFailed ||
                                 result.outcome == Outcome::WriteNotSent ||
                                 result.outcome == Outcome::ReadBackFailed;
    return result.portLost && failedOnTheLine ? text + " (the port went away)" : text;
}

std::string DeviceHeading(const DeviceResult& result) {
    // A device that was never read has no identity, so the heading is its label alone.
    if (!result.identity) {
        return result.target.label;
    }
    return result.target.label + " (" + settings::SerialNumberText(*result.identity) + ")";
}

std::string BytesNotKeptText(const std::string& label, const std::vector<size_t>& offsets) {
    std::string text = label + ": the device holds bytes that no setting carries (";
    for (size_t i = 0; i < offsets.size(); ++i) {
        // The offsets are joined in the order given: {21, 22} gives "(21, 22)".
        text += (i > 0 ? ", " : "") + std::to_string(offsets[i]);
    }
    return text + "); a settings file cannot keep them, and a write sets them as the tool does";
}

std::string ExitStatusHelp() {
    return "Exit status:\n"
           "  0    done\n"
           "  1    differences found (diff, write --dry-run)\n"
           "  2    usage error, or a file that cannot be read or written (the output too)\n"
           "  3    settings file invalid: nothing was sent to any device\n"
           "  4    port unavailable (missing, held by another program, not a serial device, or "
           "lost)\n"
           "  5    device did not answer, or sent a bad reply\n"
           "  6    read-back after a write differs\n"
           "  7    backup could not be saved: that device was not written\n"
           "  129  hung up (SIGHUP), as 130\n"
           "  130  interrupted (Ctrl-C): writes already sent were verified, no other started\n"
           "  143  terminated (SIGTERM), as 130\n"
           "Several devices: the highest status of them.\n";
}

}  // namespace veltrix::cli
