// The port list, the open/close toggle and closing the port when the program ends.
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>

#include "channel/vci.h"
#include "platform/Exception.h"
#include "platform/ExceptionReport.h"
#include "platform/MessageBox.h"
#include "window/Texts.h"
#include "window/UnitCANConfig.h"

bool RS232Opened = false;
int32_t CommIndex = 0;

void TFormCANConfig::ListOpenablePorts() {
    ComboBoxCommIndex->clear();
    // A port that opens now is free and usable; it is closed again at once.
    for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
        if (VCI_OpenDevice(channel) != 0) {
            ComboBoxCommIndex->addItem(QString("COM%1").arg(channel), channel);
            VCI_CloseDevice(channel);
        }
    }
    if (ComboBoxCommIndex->count() == 0) {
        ComboBoxCommIndex->setEditText(window::texts::NO_PORT_FOUND);
        ButtonOpenRS232->setEnabled(false);
    } else {
        ComboBoxCommIndex->setCurrentIndex(0);
        ButtonOpenRS232->setEnabled(true);
    }
}

void TFormCANConfig::ButtonOpenRS232Click(QObject* /*Sender*/) {
    if (RS232Opened) {
        ShowPortOpened(false);
        VCI_CloseDevice(::CommIndex);
        return;
    }
    const int32_t channel = SelectedChannel();
    if (VCI_OpenDevice(channel) == 0) {
        platform::WarningBox(window::texts::OPEN_PORT_FAILED, window::texts::WARNING_CAPTION);
        return;
    }
    ::CommIndex = channel;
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
int32_t TFormCANConfig::SelectedChannel() const {
    const int index = ComboBoxCommIndex->findText(ComboBoxCommIndex->currentText());
    if (index < 0) {
        throw platform::EListError(index);
    }
    return ComboBoxCommIndex->itemData(index).toInt();
}

void TFormCANConfig::ShowPortOpened(bool opened) {
    ButtonOpenRS232->setText(opened ? window::texts::CLOSE_PORT_CAPTION
                                    : window::texts::OPEN_PORT_CAPTION);
    RS232Opened = opened;
    ButtonReadParameter->setEnabled(opened);
    ButtonWriteParameter->setEnabled(opened);
    ComboBoxCommIndex->setEnabled(!opened);
}

void TFormCANConfig::ClosePortIfOpen() {
    if (RS232Opened) {
        ShowPortOpened(false);
        VCI_CloseDevice(::CommIndex);
    }
}
