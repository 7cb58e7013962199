// The port list with its rescan, the open/close toggle, the watch over the open port, and closing
// the port when the program ends.
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "channel/Channels.h"
#include "channel/vci.h"
#include "platform/Exception.h"
#include "platform/ExceptionReport.h"
#include "platform/MessageBox.h"
#include "window/PanelStatusBar.h"
#include "window/PortToolTip.h"
#include "window/ShownTexts.h"
#include "window/StationSlots.h"
#include "window/Texts.h"
#include "window/UnitCANConfig.h"
#include "wording/PortTexts.h"

namespace {

bool rs232Opened = false;
int32_t commIndex = 0;

}  // namespace

const bool& RS232Opened = rs232Opened;
const int32_t& CommIndex = commIndex;

void window::PortOpened(int32_t channel) {
    commIndex = channel;
    rs232Opened = true;
}

void window::PortClosed() {
    rs232Opened = false;
}

void TFormCANConfig::ListOpenablePorts(std::optional<int32_t> keep) {
    ComboBoxCommIndex->clear();
    // A port that opens now is free and usable; it is closed again at once. The production
    // line's ports are its own: a probe would open them under its jobs.
    for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
        if (!window::StationUses(channel) && layer_.OpenDevice(channel)) {
            ComboBoxCommIndex->addItem(QString("COM%1").arg(channel), channel);
            layer_.CloseDevice(channel);
        }
    }
    window::ShowPortToolTips(*ComboBoxCommIndex);
    if (ComboBoxCommIndex->count() == 0) {
        window::ShowText(ComboBoxCommIndex, window::texts::NO_PORT_FOUND);
        ButtonOpenRS232->setEnabled(false);
    } else {
        const int kept = keep ? ComboBoxCommIndex->findData(*keep) : -1;
        ComboBoxCommIndex->setCurrentIndex(kept >= 0 ? kept : 0);
        ButtonOpenRS232->setEnabled(true);
    }
}

// Probes every port again as start-up does. Only while no port is open: the open one would not
// open a second time and would drop out of the list.
void TFormCANConfig::ButtonRescanRS232Click(QObject* /*Sender*/) {
    if (!RS232Opened) {
        ListOpenablePorts(NamedChannel());
    }
}

// A port that went away (an adapter pulled out) is closed as the toggle closes it, said once,
// and the list shows what is there now. A transaction sleeps on this thread, so it has finished
// with its own texts before this runs.
void TFormCANConfig::TimerPortWatchTimer(QObject* /*Sender*/) {
    if (RS232Opened && layer_.PortLost(::CommIndex)) {
        ClosePortIfOpen();
        window::ShowText(StatusBar1->Panel(1), window::texts::PORT_LOST_STATUS);
        ListOpenablePorts(::CommIndex);
    }
}

void TFormCANConfig::ButtonOpenRS232Click(QObject* /*Sender*/) {
    if (RS232Opened) {
        ClosePortIfOpen();
        return;
    }
    const int32_t channel = SelectedChannel();
    // The list may have been made before the production line started.
    if (window::StationUses(channel)) {
        platform::WarningBox(
            window::TranslatedUtf8(window::texts::PORT_OF_STATION, {QString::number(channel)}),
            window::TranslatedUtf8(window::texts::WARNING_CAPTION));
        return;
    }
    if (!layer_.OpenDevice(channel)) {
        // Why, below the box's own words: held by which program, no such port (where), not a
        // serial port, which group opens it.
        platform::WarningBox(window::TranslatedUtf8(window::texts::OPEN_PORT_FAILED) + "\n" +
                                 veltrix::wording::OpenFailureText(layer_.LastOpenFailure(channel),
                                                                   vci::PortPathOf(channel)),
                             window::TranslatedUtf8(window::texts::WARNING_CAPTION));
        return;
    }
    window::PortOpened(channel);
    ShowPortOpened(true);
}

void TFormCANConfig::Exit1Click(QObject* /*Sender*/) {
    ClosePortIfOpen();
    close();
}

void TFormCANConfig::FormClose(QObject* /*Sender*/, QCloseEvent* /*Action*/) {
    ClosePortIfOpen();
}

void TFormCANConfig::closeEvent(QCloseEvent* event) {
    platform::RunHandler([&] { FormClose(this, event); });
    QMainWindow::closeEvent(event);
}

// The item the list's text names. The user may type over the text; an item is named only by its
// exact text, so a typed text never opens a port other than the one it shows.
std::optional<int32_t> TFormCANConfig::NamedChannel() const {
    const int index = ComboBoxCommIndex->findText(ComboBoxCommIndex->currentText());
    if (index < 0) {
        return std::nullopt;
    }
    return ComboBoxCommIndex->itemData(index).toInt();
}

int32_t TFormCANConfig::SelectedChannel() const {
    const std::optional<int32_t> channel = NamedChannel();
    if (!channel) {
        throw platform::EListError(-1);
    }
    return *channel;
}

void TFormCANConfig::ShowPortOpened(bool opened) {
    window::ShowText(ButtonOpenRS232,
                     opened ? window::texts::CLOSE_PORT_CAPTION : window::texts::OPEN_PORT_CAPTION);
    ButtonReadParameter->setEnabled(opened);
    ButtonWriteParameter->setEnabled(opened);
    ComboBoxCommIndex->setEnabled(!opened);
    ButtonRescanRS232->setEnabled(!opened);
    // A read counts for backups only on the port open now, and a port opened may lead to another
    // device than the one read: the way back waits for a read from it.
    readFromOpenPort_ = false;
    if (opened) {
        RevertToDevice1->setEnabled(false);
    }
    opened ? TimerPortWatch->start() : TimerPortWatch->stop();
}

void TFormCANConfig::ClosePortIfOpen() {
    if (RS232Opened) {
        window::PortClosed();
        ShowPortOpened(false);
        layer_.CloseDevice(::CommIndex);
    }
}
