// veltrix write: a settings file into each device, after a backup of what the device held, with
// the changes shown and the device read back.
#include <nlohmann/json.hpp>

#include <chrono>

#include "cli/Batch.h"
#include "cli/Interrupt.h"
#include "cli/Messages.h"
#include "cli/Reports.h"
#include "cli/SettingsFileArgument.h"
#include "cli/commands/Commands.h"
#include "settings/Backups.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"

namespace veltrix::cli {

namespace {

using protocol::ParameterImage;

// Holds what every device's write shares; the references point at RunWrite's locals, which outlive
// the batch. backups is empty when no backup is to be made, and WriteDevice then skips that step.
struct Plan {
    const settings::NamedSettings& file;  // what it does not name stays as each device has it
    const WriteOptions& options;
    std::optional<std::filesystem::path> backups;
};

// Saves the image just read from the device, stamped with the current time, into the backup
// directory, which the caller has checked is set. The path and any error go onto the result, and
// on an error the device is marked BackupFailed and false stops its write.
bool SaveBackupOf(const Plan& plan, DeviceSession& session, DeviceResult& result) {
    session.Show(Step::BackingUp);
    const settings::SavedBackup saved =
        settings::SaveBackupOfImage(*plan.backups, result.image, std::chrono::system_clock::now());
    result.backup = saved.path;
    result.backupError = saved.error;
    if (saved.error) {
        result.outcome = Outcome::BackupFailed;
        return false;
    }
    return true;
}

// Each check below ends the device's turn before anything is written: a failed read, a dry run,
// nothing to change without --force, Ctrl-C, or a failed backup.
void WriteDevice(const Plan& plan, DeviceSession& session, DeviceResult& result) {
    if (!ReadInto(session, result)) {
        return;
    }
    // The plan holds the target image and the differences that the reports below list.
    result.plan = settings::PlanWrite(plan.file, result.image);
    // This is checked before --force, so a dry run never writes; it reports WouldChange or
    // Unchanged from the plan alone.
    if (plan.options.dryRun) {
        result.outcome = result.plan.differs ? Outcome::WouldChange : Outcome::Unchanged;
        return;
    }
    // --force sends the target even when it equals what the device holds.
    if (!result.plan.differs && !plan.options.force) {
        result.outcome = Outcome::Unchanged;
        return;
    }
    // The last point at which Ctrl-C keeps a device as it was.
    if (Interrupted()) {
        result.outcome = Outcome::NotWritten;
        return;
    }
    // Only a device about to be written gets a backup: runs over an unchanged fleet leave nothing.
    if (plan.backups && !SaveBackupOf(plan, session, result)) {
        return;
    }
    // A copy is sent, so result.plan.target stays as planned whatever Write does with its
    // argument; WriteJsonLine later loads it for the after side.
    ParameterImage sent = result.plan.target;
    result.write = session.Write(sent);
    // Each write result maps to the outcome of the same name.
    switch (result.write->result) {
        case protocol::WriteResult::Succeeded:
            result.outcome = Outcome::Written;
            break;
        case protocol::WriteResult::RequestNotSent:
            result.outcome = Outcome::WriteNotSent;
            break;
        case protocol::WriteResult::ReadBackFailed:
            result.outcome = Outcome::ReadBackFailed;
            break;
        case protocol::WriteResult::ReadBackDiffers:
            result.outcome = Outcome::ReadBackDiffers;
            break;
    }
}

// The backup line appears only for a backup saved without error. A device with neither setting
// changes nor rewritten bytes gets one no-changes line.
std::string DeviceReport(const DeviceResult& result) {
    std::string text = DeviceHeading(result) + "\n";
    if (!result.backup.empty() && !result.backupError) {
        text += "  backup: " + result.backup.string() + "\n";
    }
    for (const settings::SettingDifference& change : result.plan.changes) {
        text += "  " + DifferenceText(change) + "\n";
    }
    for (const settings::ByteChange& change : result.plan.bytesRewritten) {
        text += "  " + RewrittenByteText(change) + "\n";
    }
    if (result.plan.changes.empty() && result.plan.bytesRewritten.empty()) {
        text += "  no changes\n";
    }
    return text;
}

// Without an identity the line holds only the common fields. With one, backup is null when none
// was saved or saving failed.
nlohmann::ordered_json WriteJsonLine(const DeviceResult& result) {
    nlohmann::ordered_json line = DeviceJsonLine(result);
    if (result.identity) {
        line["backup"] = result.backup.empty() || result.backupError
                             ? nlohmann::ordered_json()
                             : nlohmann::ordered_json(result.backup.string());
        line["changes"] = settings::DifferencesJson(result.plan.changes);
        // The same changes as parts of settings files, for programs that show them as such.
        auto [before, after] = PartsThatDiffer(
            settings::SettingsDocument(settings::LoadSettings(result.image), {}),
            settings::SettingsDocument(settings::LoadSettings(result.plan.target), {}));
        line["before"] = std::move(before);
        line["after"] = std::move(after);
        line["written"] = WriteWasSent(result);
    }
    return line;
}

}  // namespace

// The settings file and the backup directory are settled before any port is chosen or touched, so
// a bad file or a missing backup place ends the run with no device written.
ExitStatus RunWrite(Console& console, const WriteOptions& options) {
    const auto read = ReadSettingsFileArgument(console, options.file);
    if (const ExitStatus* status = std::get_if<ExitStatus>(&read)) {
        return *status;
    }
    Plan plan{std::get<settings::NamedSettings>(read), options, std::nullopt};
    // A dry run writes nothing and --no-backup asks for no backup, so neither needs a backup
    // place; plan.backups then stays empty.
    if (!options.noBackup && !options.dryRun) {
        plan.backups = settings::BackupDirectory();
        if (!plan.backups) {
            console.Error(NO_BACKUP_PLACE);
            return ExitStatus::BackupFailed;
        }
    }
    const auto targets = SelectTargets(options.ports, console);
    if (!targets) {
        return ExitStatus::Usage;
    }
    // An empty selection ends as PortUnavailable, told apart from the Usage status of a selection
    // that failed.
    if (targets->empty()) {
        return ExitStatus::PortUnavailable;
    }
    // WriteDevice fills one result per target; the reports below start only after the whole batch
    // is done.
    const std::vector<DeviceResult> results = RunBatch(
        *targets, console,
        [&plan](DeviceSession& session, DeviceResult& result) {
            WriteDevice(plan, session, result);
        },
        INTERRUPTED_WRITES);

    // JSON gives a line for every result, while the text report leaves out devices with no
    // identity.
    for (const DeviceResult& result : results) {
        if (options.json) {
            console.Data(JsonLine(WriteJsonLine(result)));
        } else if (result.identity) {
            console.Data(DeviceReport(result));
        }
    }
    ReportEndOfBatch(console, results, options.json, true);
    return BatchStatus(results);
}

}  // namespace veltrix::cli
