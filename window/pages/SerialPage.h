// Page "串口参数": the device's own serial line (not the PC port the tool opens).
#pragma once

#include <QWidget>

class QComboBox;

namespace window {

class SettingControls;

class SerialPage : public QWidget {
    Q_OBJECT

  public:
    explicit SerialPage(SettingControls& controls);

    QComboBox* ComboBoxUARTBuadrateIndex;
    QComboBox* ComboBoxUARTStopBitIndex;
    QComboBox* ComboBoxUARTDataBitIndex;  // never enabled: only a loaded image changes it
    QComboBox* ComboBoxUARTMode;
    QComboBox* ComboBoxUARTParityBitIndex;
};

}  // namespace window
