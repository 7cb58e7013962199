/*
 * Builds the conversion page: mode and direction, the identifier's place in a serial frame, the
 * two frame intervals and the two forwarding boxes. Each control is registered with
 * SettingControls. MODE_ENABLING is indexed by the mode list's current index and says which of six
 * controls that mode allows; ApplyModeRule applies that row. The forwarding boxes re-emit every
 * toggle as ForwardingToggled for receivers outside the page.
 */
#include "window/pages/ConversionPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>

#include "window/ControlFactory.h"
#include "window/SettingControls.h"

namespace window {

namespace {

// Which controls each conversion mode enables.
struct ModeEnabling {
    // One flag per dependent control, in the order ApplyModeRule sets them.
    bool idOffset;
    bool idLength;
    bool uartFrameInterval;
    bool canFrameInterval;
    bool frameInfoForwarding;
    bool idInfoForwarding;
};

// The rows follow the items of ComboBoxSwitchMode, so a mode added or moved there needs its row
// here at the same index. For example, index 2 enables only the CAN frame interval and disables
// the other five.
constexpr std::array<ModeEnabling, 3> MODE_ENABLING = {{
    {false, false, true, true, true, true},     // 透明转换
    {true, true, true, true, false, false},     // 透明带标识转换
    {false, false, false, true, false, false},  // 格式转换
}};

}  // namespace

ConversionPage::ConversionPage(SettingControls& controls) {
    QVBoxLayout& column = NewPageColumn(this);

    QGridLayout& mode = AddGroup(column, QT_TRANSLATE_NOOP("window", "模式和方向"));
    ComboBoxSwitchMode =
        NewList("ComboBoxSwitchMode", {QT_TRANSLATE_NOOP("window", "透明转换"),
                                       QT_TRANSLATE_NOOP("window", "透明带标识转换"),
                                       QT_TRANSLATE_NOOP("window", "格式转换")});
    AddLabelled(mode, 0, 0, QT_TRANSLATE_NOOP("window", "转换模式:     "), ComboBoxSwitchMode);
    ComboBoxSwtichRoute =
        NewList("ComboBoxSwtichRoute", {QT_TRANSLATE_NOOP("window", "双向转换"),
                                        QT_TRANSLATE_NOOP("window", "仅串口转CAN"),
                                        QT_TRANSLATE_NOOP("window", "仅CAN转串口")});
    AddLabelled(mode, 0, 2, QT_TRANSLATE_NOOP("window", "转换方向:     "), ComboBoxSwtichRoute);

    auto* sideBySide = new QHBoxLayout();
    column.addLayout(sideBySide);
    // The position group and the interval group sit side by side in one horizontal row below the
    // mode group.
    QGridLayout& position =
        AddGroup(*sideBySide, QT_TRANSLATE_NOOP("window", "CAN标识在串行帧中的位置"));
    // These two lists name their value as item text.
    ComboBoxCANIDOffset = NewList("ComboBoxCANIDOffset", {"0", "1", "2", "3", "4", "5", "6", "7"});
    // In the offset list, the item at index n reads n, from 0 to 7.
    AddLabelled(position, 0, 0, QT_TRANSLATE_NOOP("window", "起始偏移:     "), ComboBoxCANIDOffset);
    // In the length list, the index is one less than the shown length: index 0 reads 1 and index 3
    // reads 4.
    ComboBoxCANIDLen = NewList("ComboBoxCANIDLen", {"1", "2", "3", "4"});
    AddLabelled(position, 1, 0, QT_TRANSLATE_NOOP("window", "长度:     "), ComboBoxCANIDLen);
    QGridLayout& interval =
        AddGroup(*sideBySide, QT_TRANSLATE_NOOP("window", "帧与帧之间的时间间隔"));
    EditUARTFrameInterVal = NewEdit("EditUARTFrameInterVal");
    AddLabelled(interval, 0, 0, QT_TRANSLATE_NOOP("window", "串行帧（ms）：           "),
                EditUARTFrameInterVal);
    EditCANFrameInterval = NewEdit("EditCANFrameInterval");
    HideWithLabel(EditCANFrameInterval,
                  AddLabelled(interval, 1, 0, QT_TRANSLATE_NOOP("window", "CAN帧（ms）：  "),
                              EditCANFrameInterval));

    auto* forwarding = new QHBoxLayout();
    column.addLayout(forwarding);
    CheckBoxCANFrameInfoEnable =
        NewCheckBox("CheckBoxCANFrameInfoEnable",
                    QT_TRANSLATE_NOOP("window", "允许CAN帧信息转发到串行帧中        "));
    forwarding->addWidget(CheckBoxCANFrameInfoEnable);
    CheckBoxCANIDInfoEnable =
        NewCheckBox("CheckBoxCANIDInfoEnable",
                    QT_TRANSLATE_NOOP("window", "允许CAN帧ID转发到串行帧中        "));
    forwarding->addWidget(CheckBoxCANIDInfoEnable);

    // Bound to activated, which fires only on a user's pick. A mode set by code leaves the
    // enabling as it was until ApplyModeRule is called, and the constructor never applies the rule
    // itself.
    connect(ComboBoxSwitchMode, &QComboBox::activated, this, &ConversionPage::ApplyModeRule);
    // Both boxes feed the same signal, so a receiver cannot tell which box changed or what its new
    // state is.
    for (QCheckBox* option : {CheckBoxCANFrameInfoEnable, CheckBoxCANIDInfoEnable}) {
        connect(option, &QCheckBox::toggled, this, &ConversionPage::ForwardingToggled);
    }

    controls.Add("conversion.mode", ComboBoxSwitchMode);
    controls.Add("conversion.direction", ComboBoxSwtichRoute);
    controls.Add("conversion.idOffset", ComboBoxCANIDOffset);
    controls.Add("conversion.idLength", ComboBoxCANIDLen);
    controls.Add("conversion.serialFrameIntervalMs", EditUARTFrameInterVal);
    controls.Add("conversion.canFrameIntervalMs", EditCANFrameInterval);
    controls.Add("conversion.forwardFrameInfo", CheckBoxCANFrameInfoEnable);
    controls.Add("conversion.forwardId", CheckBoxCANIDInfoEnable);
}

void ConversionPage::ApplyModeRule() {
    const int mode = ComboBoxSwitchMode->currentIndex();
    // currentIndex is -1 when the list is empty or has no selection. That case, and any index past
    // the table, leaves all six controls as they are.
    if (mode < 0 || mode >= static_cast<int>(MODE_ENABLING.size())) {
        return;
    }
    const ModeEnabling& enabling = MODE_ENABLING[static_cast<size_t>(mode)];
    ComboBoxCANIDOffset->setEnabled(enabling.idOffset);
    ComboBoxCANIDLen->setEnabled(enabling.idLength);
    EditUARTFrameInterVal->setEnabled(enabling.uartFrameInterval);
    EditCANFrameInterval->setEnabled(enabling.canFrameInterval);
    CheckBoxCANFrameInfoEnable->setEnabled(enabling.frameInfoForwarding);
    CheckBoxCANIDInfoEnable->setEnabled(enabling.idInfoForwarding);
}

}  // namespace window
