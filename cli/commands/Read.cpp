// veltrix read: each device's identity and settings, shown or kept in settings files.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "cli/Batch.h"
#include "cli/Messages.h"
#include "cli/Reports.h"
#include "cli/commands/Commands.h"
#include "settings/FileAccess.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"
#include "wording/SettingTexts.h"

namespace veltrix::cli {

namespace {

namespace fs = std::filesystem;

constexpr char FILE_EXTENSION[] = ".json";

std::vector<DeviceResult*> ReadDevices(std::vector<DeviceResult>& results) {
    std::vector<DeviceResult*> read;
    for (DeviceResult& result : results) {
        if (result.identity) {
            read.push_back(&result);
        }
    }
    return read;
}

// One file per device in a directory, named by serial number; devices that share one (a batch
// of factory-fresh devices may) add their COM number, so that none replaces another's.
void NameFilesInDirectory(const fs::path& directory, const std::vector<DeviceResult*>& devices) {
    std::map<std::string, int> serials;
    for (const DeviceResult* device : devices) {
        ++serials[settings::SerialNumberText(*device->identity)];
    }
    for (DeviceResult* device : devices) {
        std::string name = settings::SerialNumberText(*device->identity);
        if (serials[name] > 1) {
            name += '-';
            name += ComName(device->target.channel.value_or(0));
        }
        device->file = directory / (name + FILE_EXTENSION);
    }
}

// Writes the device's file, and says where a file cannot keep what the device holds. The outcome
// tells whether it was saved.
void SaveFile(Console& console, DeviceResult& device) {
    const settings::Settings settings = settings::LoadSettings(device.image);
    const std::string content = settings::WriteSettingsFile(settings, *device.identity);
    device.fileError = settings::WriteFileWhole(device.file, content);
    if (device.fileError) {
        device.outcome = Outcome::NotSaved;
        return;
    }
    device.outcome = Outcome::Saved;
    console.Note(device.target.label + ": settings written to " + device.file.string());
    const std::vector<size_t> notCarried = settings::BytesNotCarried(device.image);
    if (!notCarried.empty()) {
        console.Error(BytesNotKeptText(device.target.label, notCarried));
    }
    const auto back = settings::ReadSettingsFile(content);
    if (const auto* problem = std::get_if<settings::FileProblem>(&back)) {
        console.Error(device.target.label + ": the device holds values a settings file " +
                      "refuses, so this file cannot be written back as it is: " +
                      wording::FileProblemText(device.file.string(), *problem));
    }
}

// Where -o puts its files: into a directory for several devices, or for one when OUTPUT is one;
// made before any device is read, so that a place that cannot be made costs no read.
std::optional<bool> PrepareOutput(Console& console, const std::string& output, size_t devices) {
    std::error_code error;
    if (devices == 1 && !fs::is_directory(output, error)) {
        return false;
    }
    fs::create_directories(output, error);
    if (error) {
        console.Error(output + ": cannot be made: " + wording::WriteErrorText(error));
        return std::nullopt;
    }
    return true;
}

// Every device read gets its file: one that cannot be written stops no other.
void SaveOutput(Console& console, const std::string& output, bool intoDirectory,
                std::vector<DeviceResult>& results) {
    const std::vector<DeviceResult*> devices = ReadDevices(results);
    if (intoDirectory) {
        NameFilesInDirectory(output, devices);
    } else if (!devices.empty()) {
        devices.front()->file = output;
    }
    for (DeviceResult* device : devices) {
        SaveFile(console, *device);
    }
}

// With -o the settings go to their files and the line names the file instead.
nlohmann::ordered_json ReadJsonLine(const DeviceResult& result) {
    nlohmann::ordered_json line = DeviceJsonLine(result);
    if (!result.file.empty()) {
        line["file"] = result.file.string();
    } else if (result.identity) {
        line["settings"] =
            settings::SettingsDocument(settings::LoadSettings(result.image), *result.identity);
    }
    return line;
}

}  // namespace

ExitStatus RunRead(Console& console, const PortSelection& ports, const std::string& output,
                   bool json) {
    const auto targets = SelectTargets(ports, console);
    if (!targets) {
        return ExitStatus::Usage;
    }
    if (targets->empty()) {
        return ExitStatus::PortUnavailable;
    }
    std::optional<bool> intoDirectory;
    if (!output.empty()) {
        intoDirectory = PrepareOutput(console, output, targets->size());
        if (!intoDirectory) {
            return ExitStatus::Usage;
        }
    }
    std::vector<DeviceResult> results = ReadBatch(*targets, console, INTERRUPTED_READS);
    if (!output.empty()) {
        SaveOutput(console, output, *intoDirectory, results);
    }
    for (const DeviceResult& result : results) {
        if (json) {
            console.Data(JsonLine(ReadJsonLine(result)));
        } else if (result.identity && output.empty()) {
            console.Data(DeviceHeading(result) + "\n" + IdentityTable({result}) + "\n" +
                         SettingsTable(settings::LoadSettings(result.image)) + "\n");
        }
    }
    ReportEndOfBatch(console, results, json, false);
    return BatchStatus(results);
}

}  // namespace veltrix::cli
