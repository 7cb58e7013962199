// veltrix diff: where two sets of settings differ, each from a device or a settings file.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "cli/Batch.h"
#include "cli/Messages.h"
#include "cli/Reports.h"
#include "cli/commands/Commands.h"
#include "settings/FileAccess.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsDiff.h"
#include "settings/SettingsFile.h"
#include "wording/SettingTexts.h"

namespace veltrix::cli {

namespace {

struct Side {
    std::string name;
    std::optional<settings::NamedSettings> settings{};  // a device names every setting
};

// A file's settings into the side; a status other than Done when it cannot give them.
ExitStatus ReadFile(Console& console, Side& side) {
    const settings::FileText file = settings::ReadFileText(side.name);
    if (file.failure != settings::ReadFailure::None) {
        console.Error(side.name + ": " + wording::ReadFailureText(file));
        return ExitStatus::Usage;
    }
    const auto read = settings::ReadSettingsFile(file.text);
    if (const auto* problem = std::get_if<settings::FileProblem>(&read)) {
        console.Error(wording::FileProblemText(side.name, *problem));
        return ExitStatus::FileInvalid;
    }
    side.settings = std::get<settings::NamedSettings>(read);
    return ExitStatus::Done;
}

// The sides' devices, read at once; one device named twice is read once.
ExitStatus ReadDevices(Console& console, const std::vector<Side*>& sides, bool json) {
    std::vector<std::string> names;
    for (const Side* side : sides) {
        names.push_back(side->name);
    }
    const auto targets = std::get<std::vector<PortTarget>>(TargetsOf(names));
    const std::vector<DeviceResult> results = ReadBatch(targets, console, INTERRUPTED_DIFF);
    for (size_t i = 0; i < sides.size(); ++i) {
        const DeviceResult& result = results[std::min(i, results.size() - 1)];
        if (result.identity) {
            sides[i]->settings = settings::AllOf(settings::LoadSettings(result.image));
        }
    }
    if (json) {
        for (const DeviceResult& result : results) {
            if (!result.identity) {
                console.Data(JsonLine(DeviceJsonLine(result)));
            }
        }
    }
    ReportEndOfBatch(console, results, json, false);
    return BatchStatus(results);
}

}  // namespace

ExitStatus RunDiff(Console& console, const std::string& a, const std::string& b, bool json) {
    Side sides[] = {{a}, {b}};
    std::vector<Side*> devices;
    ExitStatus status = ExitStatus::Done;
    for (Side& side : sides) {
        if (NamesAPort(side.name)) {
            devices.push_back(&side);
        } else {
            status = Worst(status, ReadFile(console, side));
        }
    }
    if (status != ExitStatus::Done) {
        return status;  // no device is read for a comparison that cannot be made
    }
    if (!devices.empty()) {
        status = ReadDevices(console, devices, json);
        if (status != ExitStatus::Done) {
            return status;
        }
    }
    const settings::Comparison comparison =
        settings::Compare(*sides[0].settings, *sides[1].settings);
    if (json) {
        console.Data(
            JsonLine({{"a", a},
                      {"b", b},
                      {"differences", settings::DifferencesJson(comparison.differences)},
                      {"onlyIn", {{"a", comparison.onlyBefore}, {"b", comparison.onlyAfter}}}}));
    } else {
        std::string text;
        for (const settings::SettingDifference& difference : comparison.differences) {
            text += DifferenceText(difference) + "\n";
        }
        for (const auto& [keys, side] :
             {std::pair{&comparison.onlyBefore, &a}, std::pair{&comparison.onlyAfter, &b}}) {
            if (!keys->empty()) {
                text += OnlyInText(*keys, *side) + "\n";
            }
        }
        console.Data(text);
    }
    // A file that names fewer settings than the other side agrees where it names them.
    return comparison.differences.empty() ? ExitStatus::Done : ExitStatus::Differences;
}

}  // namespace veltrix::cli
