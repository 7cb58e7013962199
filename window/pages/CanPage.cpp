/*
 * Builds the CAN settings page in three parts: a grid of protocol, frame type, acceleration and
 * identifier, then a group of standard rate lists, then a group of custom bit-timing edits. Each
 * control is registered with the SettingControls passed in, under a dotted key, so the page itself
 * reads and writes no values. The custom check box decides which rate group is usable. Its handler
 * enables the edits and disables the lists, or the reverse. The data-phase list and edit are
 * hidden together with their labels.
 */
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

// Caps the identifier edit at eight characters, as many as a 32-bit value takes in hex, such as
// 1FFFFFFF.
constexpr int CAN_ID_DIGITS = 8;

}  // namespace

CanPage::CanPage(SettingControls& controls) {
    QVBoxLayout& column = NewPageColumn(this);

    QGridLayout& can = AddGrid(column);
    ComboBoxFDStandard = NewList("ComboBoxFDStandard", {QT_TRANSLATE_NOOP("window", "ISO")});
    ComboBoxFDStandard->setEnabled(false);
    AddLabelled(can, 0, 0, QT_TRANSLATE_NOOP("window", "CAN标准：    "), ComboBoxFDStandard);
    ComboBoxCANType = NewList("ComboBoxCANType", {QT_TRANSLATE_NOOP("window", "CAN"),
                                                  QT_TRANSLATE_NOOP("window", "CANFD")});
    ComboBoxCANType->setEnabled(false);
    AddLabelled(can, 0, 2, QT_TRANSLATE_NOOP("window", "协议：   "), ComboBoxCANType);
    ComboBoxCANFrameType = NewList("ComboBoxCANFrameType", {QT_TRANSLATE_NOOP("window", "标准帧"),
                                                            QT_TRANSLATE_NOOP("window", "扩展帧")});
    AddLabelled(can, 0, 4, QT_TRANSLATE_NOOP("window", "帧类型：  "), ComboBoxCANFrameType);
    ComboBoxBitRateSwitch = NewList("ComboBoxBitRateSwitch", {QT_TRANSLATE_NOOP("window", "否"),
                                                              QT_TRANSLATE_NOOP("window", "是")});
    ComboBoxBitRateSwitch->setEnabled(false);
    AddLabelled(can, 1, 0, QT_TRANSLATE_NOOP("window", "CAN加速：    "), ComboBoxBitRateSwitch);
    EditCANID = NewEdit("EditCANID");
    EditCANID->setMaxLength(CAN_ID_DIGITS);
    AddLabelled(can, 1, 2, QT_TRANSLATE_NOOP("window", "CAN ID(Hex)：    "), EditCANID);

    // The "预留" items are reserved values, stored like any other.
    QGridLayout& standard = AddGroup(column, QT_TRANSLATE_NOOP("window", "标准波特率"));
    // An item's position is its index in the combo box, so the reserved entries keep each rate in
    // its place. With them, 500Kbps is index 3 and 250Kbps is index 5. Dropping one reserved entry
    // moves every later rate to another index.
    ComboBoxtBaudrateIndexA =
        NewList("ComboBoxtBaudrateIndexA",
                {QT_TRANSLATE_NOOP("window", "1Mbps"), QT_TRANSLATE_NOOP("window", "预留1"),
                 QT_TRANSLATE_NOOP("window", "预留2"), QT_TRANSLATE_NOOP("window", "500Kbps"),
                 QT_TRANSLATE_NOOP("window", "预留3"), QT_TRANSLATE_NOOP("window", "250Kbps"),
                 QT_TRANSLATE_NOOP("window", "预留4"), QT_TRANSLATE_NOOP("window", "125Kbps"),
                 QT_TRANSLATE_NOOP("window", "100Kbps"), QT_TRANSLATE_NOOP("window", "预留5"),
                 QT_TRANSLATE_NOOP("window", "50Kbps"), QT_TRANSLATE_NOOP("window", "40Kbps"),
                 QT_TRANSLATE_NOOP("window", "20Kbps"), QT_TRANSLATE_NOOP("window", "10Kbps"),
                 QT_TRANSLATE_NOOP("window", "5Kbps")});
    AddLabelled(standard, 0, 0, QT_TRANSLATE_NOOP("window", "仲裁域波特率: 0x     "),
                ComboBoxtBaudrateIndexA);
    ComboBoxtBaudrateIndexB =
        NewList("ComboBoxtBaudrateIndexB",
                {QT_TRANSLATE_NOOP("window", "5Mbps"), QT_TRANSLATE_NOOP("window", "4Mbps"),
                 QT_TRANSLATE_NOOP("window", "预留1"), QT_TRANSLATE_NOOP("window", "预留2"),
                 QT_TRANSLATE_NOOP("window", "2Mbps"), QT_TRANSLATE_NOOP("window", "预留3"),
                 QT_TRANSLATE_NOOP("window", "1Mbps"), QT_TRANSLATE_NOOP("window", "预留4"),
                 QT_TRANSLATE_NOOP("window", "500kbps"), QT_TRANSLATE_NOOP("window", "预留5"),
                 QT_TRANSLATE_NOOP("window", "250Kbps"), QT_TRANSLATE_NOOP("window", "预留6"),
                 QT_TRANSLATE_NOOP("window", "125Kbps"), QT_TRANSLATE_NOOP("window", "100Kbps"),
                 QT_TRANSLATE_NOOP("window", "预留7")});
    // HideWithLabel is given the label that AddLabelled returns, so the data-phase list and its
    // caption disappear together while the list is still registered below.
    HideWithLabel(ComboBoxtBaudrateIndexB,
                  AddLabelled(standard, 0, 2, QT_TRANSLATE_NOOP("window", "数据域波特率: 0x     "),
                              ComboBoxtBaudrateIndexB));

    QGridLayout& custom = AddGroup(column, QT_TRANSLATE_NOOP("window", "自定义波特率"));
    CheckBoxBuadrateCustom =
        NewCheckBox("CheckBoxBuadrateCustom", QT_TRANSLATE_NOOP("window", "使用自定义波特率 "));
    // The box spans both columns of row 0, above the two edits.
    custom.addWidget(CheckBoxBuadrateCustom, 0, 0, 1, 2);
    EditBaudrateA = NewEdit("EditBaudrateA");
    // The edits start disabled and the lists enabled, which is the state the handler sets for an
    // unticked box. The handler itself first runs on the box's first change.
    EditBaudrateA->setEnabled(false);
    AddLabelled(custom, 1, 0, QT_TRANSLATE_NOOP("window", "仲裁域波特率: 0x     "), EditBaudrateA);
    EditBaudrateB = NewEdit("EditBaudrateB");
    EditBaudrateB->setEnabled(false);
    HideWithLabel(EditBaudrateB,
                  AddLabelled(custom, 1, 2, QT_TRANSLATE_NOOP("window", "数据域波特率: 0x   "),
                              EditBaudrateB));

    // Because this listens to toggled, a setting that ticks the box also switches the groups with
    // no further call.
    platform::ConnectHandler(CheckBoxBuadrateCustom, &QCheckBox::toggled, this,
                             &CanPage::CheckBoxBuadrateCustomClick);

    // A hidden or disabled control is registered like the others, so it still carries its setting.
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

// Reads the box's state instead of a toggled argument, so calling this by hand re-applies the
// current state.
void CanPage::CheckBoxBuadrateCustomClick(QObject* /*Sender*/) {
    const bool custom = CheckBoxBuadrateCustom->isChecked();
    EditBaudrateA->setEnabled(custom);
    EditBaudrateB->setEnabled(custom);
    // The lists and the edits are always set opposite to each other. The hidden data-phase pair
    // follows the same rule as the visible one.
    ComboBoxtBaudrateIndexA->setEnabled(!custom);
    ComboBoxtBaudrateIndexB->setEnabled(!custom);
}

}  // namespace window
