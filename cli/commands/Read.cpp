// veltrix read: each device's identity and settings, shown or kept in settings files.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "cli/Batch.h"
#include "cli/Messages.h"
#include "cli/Reports.h"
#include "cli/SettingTexts.h"
#include "cli/commands/Commands.h"
#include "settings/FileAccess.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"

namespace veltrix::cli {

namespace {

namespace fs = std::filesystem;

constexpr char FILE_EXTENSION[] = ".json";

std::vector<const DeviceResult*> ReadDevices(const std::vector<DeviceResult>& results) {
    std::vector<const DeviceResult*> read;
    for (const DeviceResult& result : results) {
        if (result.identity) {
            read.push_back(&result);
        }
    }
    return read;
}

// One file per device in a directory, named by serial number; devices that share one (a batch
// of factory-fresh devices may) add their COM number, so that none replaces another's.
std::map<const DeviceResult*, fs::path> FilesInDirectory(
    const fs::path& directory, const std::vector<const DeviceResult*>& devices) {
    std::map<std::string, int> serials;
    for (const DeviceResult* device : devices) {
        ++serials[settings::SerialNumberText(*device->identity)];
    }
    std::map<const DeviceResult*, fs::path> files;
    for (const DeviceResult* device : devices) {
        std::string name = settings::SerialNumberText(*device->identity);
        if (serials[name] > 1) {
            name += '-';
            name += ComName(device->target.channel.value_or(0));
        }
        files[device] = directory / (name + FILE_EXTENSION);
    }
    return files;
}

// Writes each file, warning where a file cannot keep what the device holds.
ExitStatus SaveFiles(Console& console, const std::map<const DeviceResult*, fs::path>& files) {
    for (const auto& [device, path] : files) {
        const settings::Settings settings = settings::LoadSettings(device->image);
        const std::string content = settings::WriteSettingsFile(settings, *device->identity);
        if (const std::error_code error = settings::WriteFileWhole(path, content)) {
            console.Error(path.string() + ": cannot be written: " + WriteErrorText(error));
            return ExitStatus::Usage;
        }
        console.Note(device->target.label + ": settings written to " + path.string());
        const std::vector<size_t> notCarried = settings::BytesNotCarried(device->image);
        if (!notCarried.empty()) {
            console.Error(BytesNotKeptText(device->target.label, notCarried));
        }
        const auto back = settings::ReadSettingsFile(content);
        if (const auto* problem = std::get_if<settings::FileProblem>(&back)) {
            console.Error(device->target.label + ": the device holds values a settings file " +
                          "refuses, so this file cannot be written back as it is: " +
                          FileProblemText(path.string(), *problem));
        }
    }
    return ExitStatus::Done;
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
        console.Error(output + ": cannot be made: " + WriteErrorText(error));
        return std::nullopt;
    }
    return true;
}

ExitStatus SaveOutput(Console& console, const std::string& output, bool intoDirectory,
                      const std::vector<DeviceResult>& results) {
    const std::vector<const DeviceResult*> devices = ReadDevices(results);
    if (intoDirectory) {
        return SaveFiles(console, FilesInDirectory(output, devices));
    }
    return devices.empty() ? ExitStatus::Done
                           : SaveFiles(console, {{devices.front(), fs::path(output)}});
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
    const std::vector<DeviceResult> results = ReadBatch(*targets, console, INTERRUPTED_READS);
    for (const DeviceResult& result : results) {
        if (!result.identity) {
            if (json && output.empty()) {
                console.Data(JsonLine(DeviceJsonLine(result)));
            }
            continue;
        }
        const settings::Settings settings = settings::LoadSettings(result.image);
        if (!output.empty()) {
            continue;  // the settings go to their files
        }
        if (json) {
            nlohmann::ordered_json line = DeviceJsonLine(result);
            line["settings"] = settings::SettingsDocument(settings, *result.identity);
            console.Data(JsonLine(line));
        } else {
            console.Data(DeviceHeading(result) + "\n" + IdentityTable({result}) + "\n" +
                         SettingsTable(settings) + "\n");
        }
    }
    // With -o nothing but files is made, so failures are told as messages even with --json.
    ReportEndOfBatch(console, results, json && output.empty(), false);
    const ExitStatus saved =
        output.empty() ? ExitStatus::Done : SaveOutput(console, output, *intoDirectory, results);
    return Worst(BatchStatus(results), saved);
}

}  // namespace veltrix::cli
