// Page "转换参数": conversion mode and direction, where the CAN identifier sits in a serial frame,
// the frame intervals and the two forwarding options.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace window {

class SettingControls;

class ConversionPage : public QWidget {
    Q_OBJECT

  public:
    explicit ConversionPage(SettingControls& controls);

    QComboBox* ComboBoxSwitchMode;
    QComboBox* ComboBoxSwtichRoute;
    QComboBox* ComboBoxCANIDOffset;
    QComboBox* ComboBoxCANIDLen;
    QLineEdit* EditUARTFrameInterVal;
    QLineEdit* EditCANFrameInterval;  // hidden, but it holds a setting like the others
    QCheckBox* CheckBoxCANFrameInfoEnable;
    QCheckBox* CheckBoxCANIDInfoEnable;

    // Enables the controls that the selected conversion mode uses; without a selection nothing
    // changes. Runs when the user picks a mode, never when code selects one.
    void ApplyModeRule();

  Q_SIGNALS:
    // Either forwarding option was ticked or unticked, by the user or by code.
    void ForwardingToggled();
};

}  // namespace window
