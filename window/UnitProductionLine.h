// The production line box: the station of `veltrix watch` in the window. The user chooses a
// settings file and the slots (every COM port unless told otherwise), starts the line, and sees
// a tile per slot, the shift's counts and the log's path until Stop or closing the box ends it.
// It is not modal: the main window stays usable for a port the line does not work on.
#pragma once

#include <QDialog>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "station/StationEvents.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace window {
class SettingsFiles;
class SlotTile;
class StationRun;
}  // namespace window

class TProductionLineBox : public QDialog {
    Q_OBJECT

  public:
    // Files chosen here start where the window's settings files do.
    TProductionLineBox(QWidget* owner, window::SettingsFiles& files);
    // Stops a line that still runs and waits for its jobs under way.
    ~TProductionLineBox() override;

    QLabel* LabelSettingsFile;
    QPushButton* ButtonChooseFile;
    QGroupBox* GroupSlots;
    std::vector<QCheckBox*> CheckBoxSlots;  // COM0, COM1, ...
    QPushButton* ButtonStart;
    QPushButton* ButtonStop;
    QLabel* LabelMessage;
    std::vector<window::SlotTile*> Tiles;  // one per slot of the line last started
    QLabel* LabelCounts;
    QLabel* LabelLog;

    bool Running() const;

    void ButtonChooseFileClick(QObject* Sender);
    // Reads the file again and checks it whole, takes the slots' locks, then starts the line.
    void ButtonStartClick(QObject* Sender);
    // No unit is started from now on; the jobs under way finish their verification and records.
    void ButtonStopClick(QObject* Sender);

  Q_SIGNALS:
    // The line took its slots' ports or gave them back.
    void StationSlotsChanged();

  protected:
    // Shows every text in the language loaded now.
    void changeEvent(QEvent* event) override;

  public Q_SLOTS:
    // Closing the box (its close box, Escape) while the line runs stops it as Stop does; the box
    // closes once the line has ended.
    void reject() override;

  private:
    // The channels checked, less the one the main window holds open.
    std::vector<int32_t> ChosenChannels() const;
    void ShowTiles(const std::vector<int32_t>& channels);
    void ShowCounts(const veltrix::station::Counts& counts);
    void ShowRunning(bool running);
    void Ended();

    window::SettingsFiles& files_;
    std::string file_;
    QGridLayout* tileGrid_;
    std::unique_ptr<window::StationRun> run_;
    std::chrono::steady_clock::time_point started_;
    veltrix::station::Counts counts_;
    bool closeWhenEnded_ = false;
};
