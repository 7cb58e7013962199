/*
 * Opens and saves settings files through file dialogs, and reports each failure in a warning box.
 * Choose runs the dialog and remembers the chosen file's folder for the next dialog. Read reads
 * the file's text and parses it, stopping at the first failure. Save turns the settings into text
 * and parses that text back before asking for a path. Only then does it write the text whole.
 */
#include "window/SettingsFiles.h"

#include <QDir>

#include <variant>

#include "platform/MessageBox.h"
#include "settings/FileAccess.h"
#include "settings/SettingsFile.h"
#include "window/FilePaths.h"
#include "window/ShownTexts.h"
#include "window/Texts.h"
#include "wording/SettingTexts.h"

namespace window {

namespace {

using veltrix::settings::FileProblem;

void Warn(const char* headline, const std::string& file, const std::string& setting,
          const std::string& reason) {
    platform::WarningBox(texts::FileFailure(headline, file, setting, reason),
                         TranslatedUtf8(texts::WARNING_CAPTION));
}

}  // namespace

std::string SettingsFiles::Choose(platform::FileDialogKind kind, const char* caption) {
    if (folder_.empty()) {
        // The home folder is used only until a first file has been chosen.
        folder_ = QDir::homePath().toStdString();
    }
    const std::string path = platform::ChooseFile(
        {kind, TranslatedUtf8(caption), folder_, TranslatedUtf8(texts::SETTINGS_FILE_FILTER)});
    if (!path.empty()) {
        // The folder goes through a path and back as UTF-8, so non-ASCII folders survive. A
        // cancelled dialog keeps the folder used last.
        folder_ = TextOfPath(PathOfText(path).parent_path());
    }
    return path;
}

std::optional<OpenedSettings> SettingsFiles::Open(const char* caption) {
    const std::string path = Choose(platform::FileDialogKind::Open, caption);
    // An empty path means the user cancelled; no warning is shown.
    if (path.empty()) {
        return std::nullopt;
    }
    return Read(path);
}

std::optional<OpenedSettings> SettingsFiles::Read(const std::string& path) {
    const veltrix::settings::FileText file = veltrix::settings::ReadFileText(PathOfText(path));
    if (file.failure != veltrix::settings::ReadFailure::None) {
        // A read failure is reported without a setting name.
        Warn(texts::OPEN_SETTINGS_FAILED, path, {}, veltrix::wording::ReadFailureText(file));
        return std::nullopt;
    }
    auto read = veltrix::settings::ReadSettingsFile(file.text);
    // A parse problem carries the path of the setting it concerns within the file, and the warning
    // names it.
    if (const auto* problem = std::get_if<FileProblem>(&read)) {
        Warn(texts::OPEN_SETTINGS_FAILED, path, problem->path,
             veltrix::wording::FileProblemReason(*problem));
        return std::nullopt;
    }
    return OpenedSettings{path, std::move(std::get<veltrix::settings::NamedSettings>(read))};
}

std::optional<std::string> SettingsFiles::Save(
    const veltrix::settings::Settings& settings,
    const std::optional<veltrix::settings::DeviceIdentity>& device) {
    const std::string content = veltrix::settings::WriteSettingsFile(settings, device);
    // A device may hold what no file can: a file that cannot be opened again is no use.
    const auto back = veltrix::settings::ReadSettingsFile(content);
    if (const auto* problem = std::get_if<FileProblem>(&back)) {
        Warn(texts::SAVE_SETTINGS_FAILED, {}, problem->path,
             veltrix::wording::FileProblemReason(*problem));
        return std::nullopt;
    }
    const std::string path = Choose(platform::FileDialogKind::Save, texts::SAVE_SETTINGS_CAPTION);
    if (path.empty()) {
        return std::nullopt;
    }
    if (const std::error_code error =
            veltrix::settings::WriteFileWhole(PathOfText(path), content)) {
        // The reason shown is the std::error_code's message.
        Warn(texts::SAVE_SETTINGS_FAILED, path, {}, error.message());
        return std::nullopt;
    }
    return path;
}

}  // namespace window
