// The comparison box: the settings that differ between the window and the last image read from
// the device, or a settings file the user chooses, by name, the other's value and the window's,
// spelled as the command line's diff spells them.
#pragma once

#include <QDialog>

#include <optional>

#include "settings/NamedSettings.h"
#include "window/DeviceRead.h"

class QLabel;
class QPushButton;

namespace window {
class ReportListView;
class SettingsFiles;
}  // namespace window

class TCompareBox : public QDialog {
    Q_OBJECT

  public:
    // Files chosen here start where the window's settings files do.
    TCompareBox(QWidget* owner, window::SettingsFiles& files);

    QLabel* LabelCompared;
    window::ReportListView* ListViewDifferences;
    QLabel* LabelNoDifferences;
    QPushButton* ButtonCompareFile;
    QPushButton* OKButton;

    // Compares `shown`, the window's settings as a write sends them, with the device's last image
    // read, or says that there is none yet.
    void CompareWithDevice(const veltrix::settings::Settings& shown,
                           const std::optional<window::DeviceRead>& device);
    // Shows the box and returns once it has been closed.
    void ShowModal();

    void ButtonCompareFileClick(QObject* Sender);
    void OKButtonClick(QObject* Sender);

  protected:
    // Shows every text in the language loaded now.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // What is compared, shortened to the box's width.
    void ShowCompared();
    void ShowDifferences(const std::string& compared, const char* otherColumn,
                         const veltrix::settings::NamedSettings& other);

    window::SettingsFiles& files_;
    veltrix::settings::Settings shown_;
    QString compared_;
};
