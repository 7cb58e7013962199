/*
 * Runs the production line from the box. The constructor makes one checked box per channel, and
 * Start stays disabled until a file is chosen. Start reads the file again, finds the backup, log
 * and lock directories, and collects the chosen channels. It then locks every slot at once, hands
 * those ports from the window to the station, builds the tiles and creates the StationRun, whose
 * handlers update the tiles, the message and the counts. A non-null run_ means running. Ended and
 * the destructor both reset run_ before calling StationReleases, and reject turns a close during a
 * run into a Stop followed by a close.
 */
#include "window/UnitProductionLine.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

#include "channel/vci.h"
#include "platform/HandlerConnection.h"
#include "platform/MessageBox.h"
#include "settings/Backups.h"
#include "station/RecordLog.h"
#include "station/SlotLocks.h"
#include "window/ControlFactory.h"
#include "window/FilePaths.h"
#include "window/FormStyle.h"
#include "window/SettingsFiles.h"
#include "window/ShownTexts.h"
#include "window/SlotTile.h"
#include "window/StationRun.h"
#include "window/StationSlots.h"
#include "window/Texts.h"
#include "window/UnitCANConfig.h"

namespace {

namespace texts = window::texts;
using veltrix::station::SlotPort;

// Slot boxes fill rows of 8: channel 10 lands in row 1, column 2.
constexpr int SLOT_COLUMNS = 8;
// Tiles fill rows of 6 in the order of the run's channels: the seventh tile starts row 1.
constexpr int TILE_COLUMNS = 6;
constexpr int MARGIN = 9;

// Used when the lock's holder reports a process id; HELD_BY_UNKNOWN covers a pid of 0.
const char* const HELD_BY = QT_TRANSLATE_NOOP(
    "window", "COM%1 is watched by another station (pid %2): stop that station first.");
const char* const HELD_BY_UNKNOWN =
    QT_TRANSLATE_NOOP("window", "COM%1 is watched by another station: stop that station first.");

QLabel* NewLabel(const char* name) {
    auto* label = new QLabel();
    label->setObjectName(name);
    return label;
}

void Warn(const QString& text) {
    platform::WarningBox(text.toStdString(), window::TranslatedUtf8(texts::WARNING_CAPTION));
}

// Channel 3 gives "COM3", used for box captions, tile captions and the slots' port names.
QString ComName(int32_t channel) {
    return QString("COM%1").arg(channel);
}

}  // namespace

TProductionLineBox::TProductionLineBox(QWidget* owner, window::SettingsFiles& files)
    : QDialog(owner, Qt::Dialog | window::CLOSE_BOX_ONLY), files_(files) {
    setObjectName("ProductionLineBox");
    window::ShowText(this, QT_TRANSLATE_NOOP("window", "Production Line"));
    setFont(window::FormFont());

    LabelSettingsFile = NewLabel("LabelSettingsFile");
    window::ShowText(LabelSettingsFile, QT_TRANSLATE_NOOP("window", "Settings file: none chosen"));
    ButtonChooseFile =
        window::NewButton("ButtonChooseFile", QT_TRANSLATE_NOOP("window", "Choose File..."));
    GroupSlots = new QGroupBox();
    GroupSlots->setObjectName("GroupSlots");
    window::ShowText(GroupSlots, QT_TRANSLATE_NOOP("window", "Slots"));
    auto* slotGrid = new QGridLayout(GroupSlots);
    // Every COM port, as veltrix watch takes them unless told otherwise.
    for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
        auto* box = new QCheckBox(ComName(channel));
        box->setObjectName("CheckBoxSlot" + ComName(channel));
        box->setChecked(true);
        slotGrid->addWidget(box, channel / SLOT_COLUMNS, channel % SLOT_COLUMNS);
        CheckBoxSlots.push_back(box);
    }
    ButtonStart = window::NewButton("ButtonStart", QT_TRANSLATE_NOOP("window", "Start"));
    // Enabled by the first successful file choice; from then on only ShowRunning changes it.
    ButtonStart->setEnabled(false);
    ButtonStop = window::NewButton("ButtonStop", QT_TRANSLATE_NOOP("window", "Stop"));
    ButtonStop->setEnabled(false);
    LabelMessage = NewLabel("LabelMessage");
    LabelMessage->setWordWrap(true);
    window::ShowText(
        LabelMessage,
        QT_TRANSLATE_NOOP("window", "Choose a settings file and the slots, then Start."));
    tileGrid_ = new QGridLayout();
    LabelCounts = NewLabel("LabelCounts");
    QFont large = LabelCounts->font();
    large.setPointSize(large.pointSize() + 4);
    large.setBold(true);
    LabelCounts->setFont(large);
    // With no run_, units per hour shows 0.0, so the label reads all zeros before any start.
    ShowCounts({});
    LabelLog = NewLabel("LabelLog");
    LabelLog->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* fileRow = new QHBoxLayout();
    fileRow->addWidget(LabelSettingsFile, 1);
    fileRow->addWidget(ButtonChooseFile);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(LabelMessage, 1);
    buttons->addWidget(ButtonStart);
    buttons->addWidget(ButtonStop);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    column->addLayout(fileRow);
    column->addWidget(GroupSlots);
    column->addLayout(buttons);
    column->addLayout(tileGrid_);
    column->addWidget(LabelCounts);
    column->addWidget(LabelLog);
    column->addStretch();

    platform::ConnectHandler(ButtonChooseFile, &QPushButton::clicked, this,
                             &TProductionLineBox::ButtonChooseFileClick);
    platform::ConnectHandler(ButtonStart, &QPushButton::clicked, this,
                             &TProductionLineBox::ButtonStartClick);
    platform::ConnectHandler(ButtonStop, &QPushButton::clicked, this,
                             &TProductionLineBox::ButtonStopClick);
}

TProductionLineBox::~TProductionLineBox() {
    // run_ is destroyed first, so the ports go back to the window only once the run object is
    // gone.
    if (run_) {
        run_.reset();
        window::StationReleases();
    }
}

bool TProductionLineBox::Running() const {
    return run_ != nullptr;
}

void TProductionLineBox::ButtonChooseFileClick(QObject* /*Sender*/) {
    // A cancelled choice leaves the earlier file_ and the Start button as they were.
    if (const auto file = files_.Open(QT_TRANSLATE_NOOP("window", "Settings for the Line"))) {
        file_ = file->path;
        window::ShowText(LabelSettingsFile, QT_TRANSLATE_NOOP("window", "Settings file: %1"),
                         {QString::fromStdString(file_)});
        ButtonStart->setEnabled(true);
    }
}

void TProductionLineBox::ButtonStartClick(QObject* /*Sender*/) {
    // The file may have changed since it was chosen: the line starts only on settings checked
    // whole, before any unit is touched.
    auto file = window::SettingsFiles::Read(file_);
    // An unreadable or invalid file ends Start before any directory, lock or port is touched.
    if (!file) {
        return;
    }
    const auto backups = veltrix::settings::BackupDirectory();
    const auto logs = veltrix::station::LogDirectory();
    const auto locks = veltrix::station::LockDirectory();
    // All three places are needed; any one missing gives the same single warning and no start.
    if (!backups || !logs || !locks) {
        Warn(window::Translated(texts::NO_BACKUP_PLACE));
        return;
    }
    const std::vector<int32_t> channels = ChosenChannels();
    // ChosenChannels leaves out the window's open port, so this can be empty even with one box
    // checked.
    if (channels.empty()) {
        window::ShowText(LabelMessage, QT_TRANSLATE_NOOP("window", "No slot to watch."));
        return;
    }
    veltrix::station::StationOptions plan{.slots = {},
                                          .settings = std::move(file->settings),
                                          .settingsFile = file_,
                                          .backups = *backups,
                                          .logFile = {},
                                          .logDirectory = *logs};
    std::vector<std::string> entries;
    for (const int32_t channel : channels) {
        // Each slot is named after its COM port, and its entry is the lock key for that slot.
        plan.slots.push_back(SlotPort{channel, "", ComName(channel).toStdString()});
        entries.push_back(veltrix::station::EntryOf(plan.slots.back()));
    }
    // Takes the locks for every slot together; the result is either another station's hold, an
    // error, or the locks themselves.
    auto held = veltrix::station::SlotLocks::Take(entries, *locks);
    if (const auto* other = std::get_if<veltrix::station::HeldSlot>(&held)) {
        // slot indexes entries, which follow channels in order: channels {0, 2, 5} with slot 2
        // names COM5.
        const QString slot = QString::number(channels[other->slot]);
        Warn(other->pid != 0 ? window::Translated(HELD_BY, {slot, QString::number(other->pid)})
                             : window::Translated(HELD_BY_UNKNOWN, {slot}));
        return;
    }
    if (const auto* error = std::get_if<std::error_code>(&held)) {
        Warn(window::Translated(QT_TRANSLATE_NOOP("window", "The slots cannot be locked in %1: %2"),
                                {QString::fromStdString(window::TextOfPath(*locks)),
                                 QString::fromStdString(error->message())}));
        return;
    }
    // The window lets go of the slots' ports before the station's jobs may open them.
    window::StationTakes(channels);
    Q_EMIT StationSlotsChanged();
    ShowTiles(channels);
    // Counts and the start time are reset before the run starts, so units per hour is measured
    // from this Start.
    counts_ = {};
    ShowCounts(counts_);
    started_ = std::chrono::steady_clock::now();
    window::StationHandlers handlers{
        .slotChanged = [this](const auto& status) { Tiles.at(status.slot)->Show(status); },
        .unitRecorded =
            [this](const veltrix::station::UnitRecord& record, const std::error_code& logError) {
                // Only a failed log write is reported; it replaces the message line until
                // something else sets it.
                if (logError) {
                    window::ShowText(LabelMessage,
                                     QT_TRANSLATE_NOOP(
                                         "window", "%1: the record was not written to the log: %2"),
                                     {QString::fromStdString(record.port),
                                      QString::fromStdString(logError.message())});
                }
            },
        .countsChanged =
            [this](const veltrix::station::Counts& counts) {
                counts_ = counts;
                ShowCounts(counts);
            },
        .ended = [this] { Ended(); }};
    // held can only be the locks here, since both other outcomes returned above.
    run_ = std::make_unique<window::StationRun>(
        std::move(plan), std::get<veltrix::station::SlotLocks>(std::move(held)), *this,
        std::move(handlers));
    window::ShowText(LabelLog, QT_TRANSLATE_NOOP("window", "Log: %1"),
                     {QString::fromStdString(window::TextOfPath(run_->LogPath()))});
    ShowRunning(true);
    // The open port was skipped by ChosenChannels; this only tells the user why its box was
    // ignored.
    if (RS232Opened && CheckBoxSlots.at(::CommIndex)->isChecked()) {
        window::ShowText(
            LabelMessage,
            QT_TRANSLATE_NOOP("window", "COM%1 is open in the main window: left out of the line."),
            {QString::number(::CommIndex)});
    } else {
        window::ShowText(LabelMessage, QT_TRANSLATE_NOOP("window",
                                                         "Running: plug units in, each is written "
                                                         "once and recorded."));
    }
}

void TProductionLineBox::ButtonStopClick(QObject* /*Sender*/) {
    if (run_) {
        // Start stays disabled until Ended re-enables it, so a new run cannot begin while jobs
        // finish.
        run_->Stop();
        ButtonStop->setEnabled(false);
        window::ShowText(LabelMessage,
                         QT_TRANSLATE_NOOP("window",
                                           "Stopping: the units under way finish their "
                                           "verification and records."));
    }
}

std::vector<int32_t> TProductionLineBox::ChosenChannels() const {
    std::vector<int32_t> channels;
    for (int32_t channel = 0; channel < static_cast<int32_t>(CheckBoxSlots.size()); ++channel) {
        // The window's open port stays the window's.
        if (CheckBoxSlots[channel]->isChecked() && !(RS232Opened && channel == ::CommIndex)) {
            channels.push_back(channel);
        }
    }
    return channels;
}

void TProductionLineBox::ShowTiles(const std::vector<int32_t>& channels) {
    // The previous run's tiles are deleted, and the grid is refilled from place 0.
    for (window::SlotTile* tile : Tiles) {
        delete tile;
    }
    Tiles.clear();
    for (const int32_t channel : channels) {
        auto* tile = new window::SlotTile(ComName(channel));
        const int place = static_cast<int>(Tiles.size());
        tileGrid_->addWidget(tile, place / TILE_COLUMNS, place % TILE_COLUMNS);
        Tiles.push_back(tile);
    }
}

void TProductionLineBox::ShowCounts(const veltrix::station::Counts& counts) {
    // Counts are divided by the time since started_; with no run the rate is 0.0.
    const double perHour =
        run_ ? veltrix::station::UnitsPerHour(counts, std::chrono::steady_clock::now() - started_)
             : 0.0;
    window::ShowText(LabelCounts,
                     QT_TRANSLATE_NOOP("window", "Passed: %1    Failed: %2    Units per hour: %3"),
                     {QString::number(counts.passed), QString::number(counts.failed),
                      QString::number(perHour, 'f', 1)});
}

void TProductionLineBox::ShowRunning(bool running) {
    ButtonStart->setEnabled(!running);
    ButtonStop->setEnabled(running);
    ButtonChooseFile->setEnabled(!running);
    // The slot choice is locked while running, since the run's tiles and locks follow the channels
    // taken at Start.
    GroupSlots->setEnabled(!running);
}

void TProductionLineBox::Ended() {
    // The run is released before the ports return and the controls come back; the message uses the
    // last counts that countsChanged delivered.
    run_.reset();
    window::StationReleases();
    ShowRunning(false);
    window::ShowText(LabelMessage, QT_TRANSLATE_NOOP("window", "Stopped: passed %1, failed %2."),
                     {QString::number(counts_.passed), QString::number(counts_.failed)});
    Q_EMIT StationSlotsChanged();
    // The flag is cleared first, so only the close that Stop postponed happens; with run_ now
    // null, the close is not turned into another Stop.
    if (closeWhenEnded_) {
        closeWhenEnded_ = false;
        close();
    }
}

void TProductionLineBox::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        window::RetranslateTexts(*this);
    }
}

void TProductionLineBox::reject() {
    // While running, closing only stops the line and keeps the box open; Ended closes it once the
    // run has ended.
    if (run_) {
        closeWhenEnded_ = true;
        ButtonStopClick(this);
        return;
    }
    QDialog::reject();
}
