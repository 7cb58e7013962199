// The File menu's settings items: settings files opened into the controls and saved from them,
// the comparison with the device or a file, and the way back to what the device held.
#include <QAction>
#include <QLabel>

#include "settings/ImageMapping.h"
#include "window/FilePaths.h"
#include "window/PanelStatusBar.h"
#include "window/ShownTexts.h"
#include "window/Texts.h"
#include "window/UnitCANConfig.h"
#include "window/UnitCompare.h"

namespace {

// Status panel 1 names the file, not its folder: the panel is narrow.
void ShowFileStatus(QLabel* panel, const char* status, const std::string& path) {
    window::ShowText(
        panel, status,
        {QString::fromStdString(window::TextOfPath(window::PathOfText(path).filename()))});
}

}  // namespace

void TFormCANConfig::OpenSettings1Click(QObject* /*Sender*/) {
    if (const auto file = settingsFiles_.Open(window::texts::OPEN_SETTINGS_CAPTION)) {
        ShowSettingsInForm(file->settings);
        ShowFileStatus(StatusBar1->Panel(1), window::texts::SETTINGS_OPENED_STATUS, file->path);
    }
}

// As a write: a text that does not convert stops it before anything is asked or saved.
void TFormCANConfig::SaveSettings1Click(QObject* /*Sender*/) {
    const veltrix::settings::Settings settings = veltrix::settings::AsWritten(SettingsInForm());
    std::optional<veltrix::settings::DeviceIdentity> device;
    if (lastRead_) {
        device = veltrix::settings::LoadIdentity(lastRead_->image);
    }
    if (const auto saved = settingsFiles_.Save(settings, device)) {
        ShowFileStatus(StatusBar1->Panel(1), window::texts::SETTINGS_SAVED_STATUS, *saved);
    }
}

void TFormCANConfig::Compare1Click(QObject* /*Sender*/) {
    const veltrix::settings::Settings shown = veltrix::settings::AsWritten(SettingsInForm());
    if (CompareBox == nullptr) {
        CompareBox = new TCompareBox(this, settingsFiles_);
    }
    CompareBox->CompareWithDevice(shown, lastRead_);
    CompareBox->ShowModal();
}

// As a read loads the image, the device information page aside.
void TFormCANConfig::RevertToDevice1Click(QObject* /*Sender*/) {
    if (lastRead_) {
        ShowSettingsInForm(veltrix::settings::LoadSettings(lastRead_->image));
    }
}
