// The read and write buttons and the transfer between the controls and a parameter image. The
// pages' controls become typed settings (and back); the settings model maps those to images. The
// last image read is kept, and saved as a backup before the next write to its port.
#include <QAction>
#include <QLabel>
#include <QTabWidget>

#include <chrono>

#include "platform/MessageBox.h"
#include "protocol/Transactions.h"
#include "settings/Backups.h"
#include "settings/DeviceIdentity.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsTable.h"
#include "window/ControlValues.h"
#include "window/FilePaths.h"
#include "window/PanelStatusBar.h"
#include "window/ShownTexts.h"
#include "window/Texts.h"
#include "window/UnitCANConfig.h"
#include "window/pages/BasicInfoPage.h"
#include "window/pages/FilterPage.h"

namespace {

using veltrix::protocol::ParameterImage;
using veltrix::protocol::WriteResult;
namespace texts = window::texts;

// The only page of PageControlCANConfig: the page that loads and writes.
constexpr uint8_t DEVICE_PAGE = 0;

}  // namespace

void TFormCANConfig::ButtonReadParameterClick(QObject* /*Sender*/) {
    ParameterImage image;
    if (!veltrix::protocol::ReadDeviceParameter(*transactionView_, ActivePageIndex(), image)
             .Succeeded()) {
        window::ShowText(StatusBar1->Panel(1), texts::READ_FAILED_STATUS);
        platform::WarningBox(window::TranslatedUtf8(texts::READ_FAILED_BOX),
                             window::TranslatedUtf8(texts::WARING_CAPTION));
        return;
    }
    window::ShowText(StatusBar1->Panel(1), texts::READ_SUCCEEDED_STATUS);
    RememberRead(image);
    if (ActivePageIndex() == DEVICE_PAGE) {
        LoadImageToForm(image);
    }
}

void TFormCANConfig::ButtonWriteParameterClick(QObject* /*Sender*/) {
    if (ActivePageIndex() == DEVICE_PAGE) {
        WriteFormToDevice(DEVICE_PAGE);
    }
}

void TFormCANConfig::LoadImageToForm(const ParameterImage& image) {
    basicInfoPage_->ShowIdentity(veltrix::settings::LoadIdentity(image));
    const veltrix::settings::Settings settings = veltrix::settings::LoadSettings(image);
    ShowSettingsInForm(settings);
    // Told once the window shows everything that was loaded.
    const size_t stated = veltrix::settings::StatedFilterCount(image);
    if (stated > settings.filters.size()) {
        platform::WarningBox(texts::FiltersBeyondImage(stated, settings.filters.size()),
                             window::TranslatedUtf8(texts::WARING_CAPTION));
    }
}

void TFormCANConfig::WriteFormToDevice(uint8_t pageIndex) {
    ParameterImage image = veltrix::settings::BuildImage(SettingsInForm());
    if (!SaveBackupBeforeWrite()) {
        return;
    }
    const auto outcome =
        veltrix::protocol::WriteDeviceParameter(*transactionView_, pageIndex, image);
    // The read-back is what the device holds now, whether or not it is what was sent.
    if (outcome.Succeeded() || outcome.result == WriteResult::ReadBackDiffers) {
        RememberRead(outcome.readBackImage);
    }
    if (outcome.Succeeded()) {
        window::ShowText(StatusBar1->Panel(1), texts::WRITE_SUCCEEDED_STATUS);
        return;
    }
    // Only a read-back that differs says so in the status bar; every failure shows the box.
    if (outcome.result == WriteResult::ReadBackDiffers) {
        window::ShowText(StatusBar1->Panel(1), texts::WRITE_FAILED);
    }
    platform::WarningBox(window::TranslatedUtf8(texts::WRITE_FAILED),
                         window::TranslatedUtf8(texts::WARING_CAPTION));
}

veltrix::settings::Settings TFormCANConfig::SettingsInForm() const {
    veltrix::settings::Settings settings = window::ReadSettings(settingControls_);
    settings.filters = filterPage_->Filters();
    return settings;
}

void TFormCANConfig::ShowSettingsInForm(const veltrix::settings::Settings& settings) {
    ShowSettingsInForm(veltrix::settings::AllOf(settings));
}

void TFormCANConfig::ShowSettingsInForm(const veltrix::settings::NamedSettings& settings) {
    window::ShowSettings(settingControls_, settings);
    if (settings.Names(veltrix::settings::range_keys::List)) {
        filterPage_->ShowFilters(settings.settings.filters);
    }
    // Selecting from code runs no list's change handler.
    ComboBoxSwitchModeChange(nullptr);
}

void TFormCANConfig::RememberRead(const ParameterImage& image) {
    lastRead_ = window::DeviceRead{image, ::CommIndex};
    readFromOpenPort_ = true;
    RevertToDevice1->setEnabled(true);
}

bool TFormCANConfig::SaveBackupBeforeWrite() {
    if (!readFromOpenPort_) {
        return true;
    }
    const auto directory = veltrix::settings::BackupDirectory();
    if (!directory) {
        platform::WarningBox(texts::FileFailure(texts::BACKUP_FAILED, {}, {},
                                                window::TranslatedUtf8(texts::NO_BACKUP_PLACE)),
                             window::TranslatedUtf8(texts::WARNING_CAPTION));
        return false;
    }
    const veltrix::settings::SavedBackup saved = veltrix::settings::SaveBackupOfImage(
        *directory, lastRead_->image, std::chrono::system_clock::now());
    if (saved.error) {
        platform::WarningBox(
            texts::FileFailure(texts::BACKUP_FAILED, window::TextOfPath(saved.path), {},
                               saved.error.message()),
            window::TranslatedUtf8(texts::WARNING_CAPTION));
        return false;
    }
    return true;
}

uint8_t TFormCANConfig::ActivePageIndex() const {
    return static_cast<uint8_t>(PageControlCANConfig->currentIndex());
}
