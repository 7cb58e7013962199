/*
 * Builds a fixed-width framed tile of four stacked, centred, word-wrapped labels and refreshes
 * them from each slot status the station reports. Show passes the state and any failure reason
 * through ShowText, so a later language change retranslates them; the port name and serial number
 * are set as plain text, so RetranslateTexts leaves them as they are. The serial number stays
 * across statuses without a device until the slot goes back to Armed or Settling. The tile's
 * palette is coloured only in the Passed and Failed states and reset to the default in every other
 * state.
 */
#include "window/SlotTile.h"

#include <QLabel>
#include <QVBoxLayout>

#include "settings/DeviceIdentity.h"
#include "window/ShownTexts.h"

namespace window {

namespace {

using veltrix::station::Failure;
using veltrix::station::SlotState;

// Read from across the line: the state is the tile's largest text.
constexpr int STATE_POINT_SIZE = 22;
constexpr int TILE_WIDTH = 150;
const QColor PASS_COLOUR(0x2e, 0x7d, 0x32);
const QColor FAIL_COLOUR(0xc6, 0x28, 0x28);

// Each source text is marked for lupdate in the window context and translated only when ShowText
// shows it; a value outside the listed states falls through to the final return.
const char* StateText(SlotState state) {
    switch (state) {
        case SlotState::Armed:
            return QT_TRANSLATE_NOOP("window", "idle");
        case SlotState::PresentAtStart:
            return QT_TRANSLATE_NOOP("window", "unplug to arm");
        case SlotState::Settling:
            return QT_TRANSLATE_NOOP("window", "settling");
        case SlotState::Opening:
            return QT_TRANSLATE_NOOP("window", "opening");
        case SlotState::Reading:
            return QT_TRANSLATE_NOOP("window", "reading");
        case SlotState::BackingUp:
            return QT_TRANSLATE_NOOP("window", "backing up");
        case SlotState::Writing:
            return QT_TRANSLATE_NOOP("window", "writing");
        case SlotState::Waiting:
            return QT_TRANSLATE_NOOP("window", "waiting");
        case SlotState::Verifying:
            return QT_TRANSLATE_NOOP("window", "verifying");
        case SlotState::Retrying:
            return QT_TRANSLATE_NOOP("window", "retrying");
        case SlotState::Passed:
            return QT_TRANSLATE_NOOP("window", "PASS");
        case SlotState::Failed:
            return QT_TRANSLATE_NOOP("window", "FAIL");
    }
    return "";
}

// Short enough for a tile, in two lines at most.
const char* ReasonText(Failure failure) {
    switch (failure) {
        case Failure::PortUnavailable:
            return QT_TRANSLATE_NOOP("window", "port did not open");
        case Failure::NoAnswer:
            return QT_TRANSLATE_NOOP("window", "no answer");
        case Failure::BadReply:
            return QT_TRANSLATE_NOOP("window", "bad reply");
        case Failure::BackupFailed:
            return QT_TRANSLATE_NOOP("window", "backup not saved: not written");
        case Failure::WriteNotSent:
            return QT_TRANSLATE_NOOP("window", "write refused by the port: not written");
        case Failure::ReadBackFailed:
            return QT_TRANSLATE_NOOP("window", "written, read-back failed");
        case Failure::ReadBackDiffers:
            return QT_TRANSLATE_NOOP("window", "written, read-back differs");
        case Failure::RemovedBeforeWrite:
            return QT_TRANSLATE_NOOP("window", "removed before its write: not written");
        case Failure::RemovedDuringWrite:
            return QT_TRANSLATE_NOOP("window", "removed during write");
    }
    return "";
}

// The object name lets each label be found by name; word wrap keeps a long reason inside the fixed
// tile width, and the font is copied from the label's own so only its size and weight change.
QLabel* NewTileLabel(const char* name, int pointSize, bool bold) {
    auto* label = new QLabel();
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

}  // namespace

SlotTile::SlotTile(const QString& portName) {
    setObjectName("SlotTile" + portName);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFixedWidth(TILE_WIDTH);
    // Sizes follow the tile's default point size except the state's: with a base of 9, the port
    // name and serial number get 11, the reason 9 and the state always 22.
    const int base = font().pointSize();
    PortName = NewTileLabel("PortName", base + 2, true);
    // Plain setText rather than ShowText: a port's name is not translated, so nothing is kept for
    // RetranslateTexts.
    PortName->setText(portName);
    State = NewTileLabel("State", STATE_POINT_SIZE, true);
    SerialNumber = NewTileLabel("SerialNumber", base + 2, false);
    Reason = NewTileLabel("Reason", base, false);
    // Giving the layout `this` installs it on the tile; the labels added to it become the tile's
    // children, shown top to bottom in the order of this list.
    auto* column = new QVBoxLayout(this);
    for (QLabel* label : {PortName, State, SerialNumber, Reason}) {
        column->addWidget(label);
    }
}

void SlotTile::Show(const veltrix::station::SlotStatus& status) {
    // Shown through ShowText so the state's source stays beside it and RetranslateTexts can show
    // it again in a new language.
    ShowText(State, StateText(status.state));
    // A unit left from before keeps its serial number until the slot is armed again.
    if (status.device) {
        SerialNumber->setText(
            QString::fromStdString(veltrix::settings::SerialNumberText(*status.device)));
    } else if (status.state == SlotState::Armed || status.state == SlotState::Settling) {
        SerialNumber->clear();
    }
    // The reason is cleared on every status without a failure, so a retry or the next unit drops
    // the previous unit's reason.
    if (status.failure) {
        ShowText(Reason, ReasonText(*status.failure));
    } else {
        Reason->clear();
    }
    // In a final state the Window colour becomes PASS_COLOUR or FAIL_COLOUR with white text;
    // autoFillBackground, set in the constructor, makes the frame paint that colour. Otherwise a
    // default-constructed QPalette drops any earlier colouring, so a new unit starts on the
    // window's own colours.
    QPalette colours = palette();
    if (status.state == SlotState::Passed || status.state == SlotState::Failed) {
        colours.setColor(QPalette::Window,
                         status.state == SlotState::Passed ? PASS_COLOUR : FAIL_COLOUR);
        colours.setColor(QPalette::WindowText, Qt::white);
    } else {
        colours = QPalette();
    }
    setPalette(colours);
}

}  // namespace window
