/*
 * Builds the serial port page as one grid and registers its five lists with SettingControls. Baud
 * rate, data bits and interface go in the left column; stop bits and parity go in the right. Every
 * list is filled once here, and no handler on this page changes any of them afterwards.
 */
#include "window/pages/SerialPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "window/ControlFactory.h"
#include "window/SettingControls.h"

namespace window {

SerialPage::SerialPage(SettingControls& controls) {
    QGridLayout& serial = AddGrid(NewPageColumn(this));
    // The item texts are the rates themselves, and an item's index is its position, so 9600 is
    // index 3 and 115200 is index 8.
    ComboBoxUARTBuadrateIndex = NewList("ComboBoxUARTBuadrateIndex",
                                        {"1200", "2400", "4800", "9600", "14400", "19200", "38400",
                                         "57600", "115200", "230400", "460800", "921600"});
    AddLabelled(serial, 0, 0, QT_TRANSLATE_NOOP("window", "波特率：  "), ComboBoxUARTBuadrateIndex);
    ComboBoxUARTDataBitIndex = NewList("ComboBoxUARTDataBitIndex", {"7", "8"});
    // Disabled from the start, with nothing on this page to enable it, so only code changes its
    // selection.
    ComboBoxUARTDataBitIndex->setEnabled(false);
    AddLabelled(serial, 1, 0, QT_TRANSLATE_NOOP("window", "数据位：  "), ComboBoxUARTDataBitIndex);
    ComboBoxUARTMode = NewList("ComboBoxUARTMode", {QT_TRANSLATE_NOOP("window", "RS232"),
                                                    QT_TRANSLATE_NOOP("window", "RS485"),
                                                    QT_TRANSLATE_NOOP("window", "RS422")});
    AddLabelled(serial, 2, 0, QT_TRANSLATE_NOOP("window", "模式转换：  "), ComboBoxUARTMode);
    ComboBoxUARTStopBitIndex = NewList("ComboBoxUARTStopBitIndex", {"1", "2"});
    AddLabelled(serial, 0, 2, QT_TRANSLATE_NOOP("window", "停止位 ：  "), ComboBoxUARTStopBitIndex);
    ComboBoxUARTParityBitIndex =
        NewList("ComboBoxUARTParityBitIndex",
                {QT_TRANSLATE_NOOP("window", "无校验"), QT_TRANSLATE_NOOP("window", "奇校验"),
                 QT_TRANSLATE_NOOP("window", "偶校验")});
    AddLabelled(serial, 1, 2, QT_TRANSLATE_NOOP("window", "校验位 ：  "),
                ComboBoxUARTParityBitIndex);

    controls.Add("serial.interface", ComboBoxUARTMode);
    controls.Add("serial.baudRate", ComboBoxUARTBuadrateIndex);
    controls.Add("serial.dataBits", ComboBoxUARTDataBitIndex);
    controls.Add("serial.stopBits", ComboBoxUARTStopBitIndex);
    controls.Add("serial.parity", ComboBoxUARTParityBitIndex);
}

}  // namespace window
