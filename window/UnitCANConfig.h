// The main window: the connection group, the device group with its settings pages, the menu and
// the status bar. Each page owns its controls and connects them to its rules; the window runs its
// own handlers and moves the settings between the pages and the device.
#pragma once

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>

#include "protocol/ChannelLayer.h"
#include "protocol/ParameterImage.h"
#include "protocol/TransactionView.h"
#include "settings/NamedSettings.h"
#include "window/DeviceRead.h"
#include "window/SettingControls.h"
#include "window/SettingsFiles.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTimer;
class TCompareBox;
class TProductionLineBox;

namespace window {
class BasicInfoPage;
class CanPage;
class ConversionPage;
class FilterPage;
class PanelStatusBar;
class SerialPage;
}  // namespace window

class TFormCANConfig : public QMainWindow {
    Q_OBJECT

  public:
    // Builds every control with its default and initial state, then runs FormCreate. Every port
    // is reached through `layer`.
    explicit TFormCANConfig(
        veltrix::protocol::ChannelLayer& layer = veltrix::protocol::RealChannelLayer());
    // Closes the port if it is still open, as when the window closes.
    ~TFormCANConfig() override;

    // Menu.
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* OpenSettings1;
    QAction* SaveSettings1;
    // Where the production line is built (Linux), else null.
    QAction* ProductionLine1 = nullptr;
    QAction* N4;
    QAction* Compare1;
    QAction* RevertToDevice1;
    QAction* N5;
    QAction* Exit1;
    QMenu* Window1;
    QAction* Torvane81;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    QMenu* Language1;
    QAction* SystemLanguage1;
    QAction* Chinese1;
    QAction* English1;
    QMenu* Help1;
    QAction* Documents1;
    QAction* N6;
    QAction* AboutCANConfig1;

    // Connection group.
    QGroupBox* GroupBox2;
    QPushButton* ButtonOpenRS232;
    QComboBox* ComboBoxCommIndex;
    QPushButton* ButtonRescanRS232;
    QPushButton* ButtonReadParameter;
    QPushButton* ButtonWriteParameter;

    // Device group.
    QGroupBox* GroupBox3;
    QTabWidget* PageControlCANConfig;
    QWidget* TabSheet1;
    QTabWidget* PageControlVerdane4;
    window::PanelStatusBar* StatusBar1;
    // Runs while a port is open: notices the port going away.
    QTimer* TimerPortWatch;
    // Created by the first Compare.
    TCompareBox* CompareBox = nullptr;
    // Created by the first Production Line.
    TProductionLineBox* ProductionLineBox = nullptr;

    // Event handlers; each takes the control that raised the event and does not use it.
    void FormCreate(QObject* Sender);
    // Leaves the close action as it is, so closing the main window ends the application.
    void FormClose(QObject* Sender, QCloseEvent* Action);
    void ButtonOpenRS232Click(QObject* Sender);
    void ButtonReadParameterClick(QObject* Sender);
    void ButtonWriteParameterClick(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void AboutCANConfig1Click(QObject* Sender);
    // The conversion-mode rule, which start-up and every load run: selecting a mode from code runs
    // no list's change handler.
    void ComboBoxSwitchModeChange(QObject* Sender);
    void OpenSettings1Click(QObject* Sender);
    void SaveSettings1Click(QObject* Sender);
    void Compare1Click(QObject* Sender);
    void RevertToDevice1Click(QObject* Sender);
    // Shows the production line box, which is not modal.
    void ProductionLine1Click(QObject* Sender);
    void ButtonRescanRS232Click(QObject* Sender);
    // Loads the language of the item chosen and remembers it for the next start.
    void LanguageItemClick(QObject* Sender);
    // Says where the manual and the settings files' description are.
    void Documents1Click(QObject* Sender);
    void TimerPortWatchTimer(QObject* Sender);

    // The transfer between the controls and a parameter image.
    void LoadImageToForm(const veltrix::protocol::ParameterImage& image);
    void WriteFormToDevice(uint8_t pageIndex);

    // The settings the pages hold, filters included. Texts convert in the order of the pages; the
    // first that does not throws platform::EConvertError.
    veltrix::settings::Settings SettingsInForm() const;
    // Shows the settings on the pages as a load from the device does, enabling rules included.
    void ShowSettingsInForm(const veltrix::settings::Settings& settings);
    // The same for the settings named only (a settings file's); the other controls stay as they
    // are.
    void ShowSettingsInForm(const veltrix::settings::NamedSettings& settings);

  protected:
    void showEvent(QShowEvent* event) override;
    // Shows every text in the language loaded now.
    void changeEvent(QEvent* event) override;
    // Runs FormClose for every way of closing the window.
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildFrame();
    void BuildMenu();
    void BuildConnectionGroup(QWidget* client);
    void BuildDeviceGroup(QWidget* client);
    void ConnectHandlers();

    // The port list, the toggle and the end of the program. The scan selects `keep` when it finds
    // it, else the first port found.
    void ListOpenablePorts(std::optional<int32_t> keep = std::nullopt);
    // The channel of the item the list's text names, if any.
    std::optional<int32_t> NamedChannel() const;
    int32_t SelectedChannel() const;
    // The toggle, the buttons and the list as the port is open or closed.
    void ShowPortOpened(bool opened);
    void ClosePortIfOpen();

    // The page of PageControlCANConfig in front, as the requests carry it.
    uint8_t ActivePageIndex() const;

    // The last image read from a device, by the read button or by a write's read-back.
    void RememberRead(const veltrix::protocol::ParameterImage& image);
    // Before a write: saves the last image read from the open port, if any since it was opened.
    // False, with a warning box, when that backup cannot be saved.
    bool SaveBackupBeforeWrite();

    veltrix::protocol::ChannelLayer& layer_;
    window::SettingControls settingControls_;
    window::BasicInfoPage* basicInfoPage_;
    window::ConversionPage* conversionPage_;
    window::SerialPage* serialPage_;
    window::CanPage* canPage_;
    window::FilterPage* filterPage_;
    std::unique_ptr<veltrix::protocol::TransactionView> transactionView_;
    window::SettingsFiles settingsFiles_;
    std::optional<window::DeviceRead> lastRead_;
    // Whether lastRead_ came from the port open now, since it was opened.
    bool readFromOpenPort_ = false;
};

extern TFormCANConfig* FormCANConfig;

// The port the window holds, program-wide: read anywhere, changed only as the window's connection
// opens and closes its port (PortOpened, PortClosed).

// True exactly while the window holds a port open.
extern const bool& RS232Opened;
// The channel of the port last opened with success, kept after a close and after a failed open; the
// transactions talk to it.
extern const int32_t& CommIndex;

namespace window {

// The connection calls these as its port opens and closes; tests put the window's port in a state
// the same way.
void PortOpened(int32_t channel);
void PortClosed();

}  // namespace window
