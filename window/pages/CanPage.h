// Page "CAN参数": protocol, frame type, identifier, and the bit rate as standard rates or as custom
// bit-timing words.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace window {

class SettingControls;

class CanPage : public QWidget {
    Q_OBJECT

  public:
    explicit CanPage(SettingControls& controls);

    // Never enabled: only a loaded image changes them.
    QComboBox* ComboBoxFDStandard;
    QComboBox* ComboBoxCANType;
    QComboBox* ComboBoxBitRateSwitch;

    QComboBox* ComboBoxCANFrameType;
    QLineEdit* EditCANID;
    QComboBox* ComboBoxtBaudrateIndexA;
    QComboBox* ComboBoxtBaudrateIndexB;  // hidden
    QCheckBox* CheckBoxBuadrateCustom;
    QLineEdit* EditBaudrateA;
    QLineEdit* EditBaudrateB;  // hidden

  private:
    // Enables either the custom bit-timing edits or the standard rate lists, as the box says, on
    // every change of the box, by the user or by code.
    void CheckBoxBuadrateCustomClick(QObject* Sender);
};

}  // namespace window
