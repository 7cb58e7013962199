#include "window/pages/CanPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/HandlerConnection.h"
#include "window/ControlFactory.h"
#include "window/SettingControls.h"

namespace window {

namespace {

constexpr int CAN_ID_DIGITS = 8;

}  // namespace

CanPage::CanPage(SettingControls& controls) {
    QVBoxLayout& column = NewPageColumn(this);

    QGridLayout& can = AddGrid(column);
    ComboBoxFDStandard = NewList("ComboBoxFDStandard", {"ISO"});
    ComboBoxFDStandard->setEnabled(false);
    AddLabelled(can, 0, 0, "CAN标准：    ", ComboBoxFDStandard);
    ComboBoxCANType = NewList("ComboBoxCANType", {"CAN", "CANFD"});
    ComboBoxCANType->setEnabled(false);
    AddLabelled(can, 0, 2, "协议：   ", ComboBoxCANType);
    ComboBoxCANFrameType = NewList("ComboBoxCANFrameType", {"标准帧", "扩展帧"});
    AddLabelled(can, 0, 4, "帧类型：  ", ComboBoxCANFrameType);
    ComboBoxBitRateSwitch = NewList("ComboBoxBitRateSwitch", {"否", "是"});
    ComboBoxBitRateSwitch->setEnabled(false);
    AddLabelled(can, 1, 0, "CAN加速：    ", ComboBoxBitRateSwitch);
    EditCANID = NewEdit("EditCANID");
    EditCANID->setMaxLength(CAN_ID_DIGITS);
    AddLabelled(can, 1, 2, "CAN ID(Hex)：    ", EditCANID);

    // The "预留" items are reserved values, stored like any other.
    QGridLayout& standard = AddGroup(column, "标准波特率");
    ComboBoxtBaudrateIndexA =
        NewList("ComboBoxtBaudrateIndexA",
                {"1Mbps", "预留1", "预留2", "500Kbps", "预留3", "250Kbps", "预留4", "125Kbps",
                 "100Kbps", "预留5", "50Kbps", "40Kbps", "20Kbps", "10Kbps", "5Kbps"});
    AddLabelled(standard, 0, 0, "仲裁域波特率: 0x     ", ComboBoxtBaudrateIndexA);
    ComboBoxtBaudrateIndexB =
        NewList("ComboBoxtBaudrateIndexB",
                {"5Mbps", "4Mbps", "预留1", "预留2", "2Mbps", "预留3", "1Mbps", "预留4", "500kbps",
                 "预留5", "250Kbps", "预留6", "125Kbps", "100Kbps", "预留7"});
    HideWithLabel(ComboBoxtBaudrateIndexB,
                  AddLabelled(standard, 0, 2, "数据域波特率: 0x     ", ComboBoxtBaudrateIndexB));

    QGridLayout& custom = AddGroup(column, "自定义波特率");
    CheckBoxBuadrateCustom = NewCheckBox("CheckBoxBuadrateCustom", "使用自定义波特率 ");
    custom.addWidget(CheckBoxBuadrateCustom, 0, 0, 1, 2);
    EditBaudrateA = NewEdit("EditBaudrateA");
    EditBaudrateA->setEnabled(false);
    AddLabelled(custom, 1, 0, "仲裁域波特率: 0x     ", EditBaudrateA);
    EditBaudrateB = NewEdit("EditBaudrateB");
    EditBaudrateB->setEnabled(false);
    HideWithLabel(EditBaudrateB, AddLabelled(custom, 1, 2, "数据域波特率: 0x   ", EditBaudrateB));

    platform::ConnectHandler(CheckBoxBuadrateCustom, &QCheckBox::toggled, this,
                             &CanPage::CheckBoxBuadrateCustomClick);

    controls.Add("can.fdStandard", ComboBoxFDStandard);
    controls.Add("can.protocol", ComboBoxCANType);
    controls.Add("can.id", EditCANID);
    controls.Add("can.frameType", ComboBoxCANFrameType);
    controls.Add("can.bitRateSwitch", ComboBoxBitRateSwitch);
    controls.Add("can.customBitTiming", CheckBoxBuadrateCustom);
    controls.Add("can.bitrate.arbitration", ComboBoxtBaudrateIndexA);
    controls.Add("can.bitrate.data", ComboBoxtBaudrateIndexB);
    controls.Add("can.bitTiming.arbitration", EditBaudrateA);
    controls.Add("can.bitTiming.data", EditBaudrateB);
}

void CanPage::CheckBoxBuadrateCustomClick(QObject* /*Sender*/) {
    const bool custom = CheckBoxBuadrateCustom->isChecked();
    EditBaudrateA->setEnabled(custom);
    EditBaudrateB->setEnabled(custom);
    ComboBoxtBaudrateIndexA->setEnabled(!custom);
    ComboBoxtBaudrateIndexB->setEnabled(!custom);
}

}  // namespace window
