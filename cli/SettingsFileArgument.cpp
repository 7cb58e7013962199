/*
 * Reads a settings file in two steps. If the file cannot be read, it returns Usage; if its text is
 * refused, it returns FileInvalid. Either failure is told on the console before the status is
 * returned. On success, the parsed settings are moved out.
 */
#include "cli/SettingsFileArgument.h"

#include "settings/FileAccess.h"
#include "settings/SettingsFile.h"
#include "wording/SettingTexts.h"

namespace veltrix::cli {

std::variant<settings::NamedSettings, ExitStatus> ReadSettingsFileArgument(
    Console& console, const std::string& path) {
    const settings::FileText file = settings::ReadFileText(path);
    if (file.failure != settings::ReadFailure::None) {
        console.Error(path + ": " + wording::ReadFailureText(file));
        return ExitStatus::Usage;
    }
    auto read = settings::ReadSettingsFile(file.text);
    if (const auto* problem = std::get_if<settings::FileProblem>(&read)) {
        console.Error(wording::FileProblemText(path, *problem));
        return ExitStatus::FileInvalid;
    }
    return std::get<settings::NamedSettings>(std::move(read));
}

}  // namespace veltrix::cli
