// The device information page and the conversion, serial and CAN settings pages, with every
// control's items, default and initial state.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "window/ControlFactory.h"
#include "window/ReportListView.h"
#include "window/UnitCANConfig.h"
#include "window/transfer/BasicInfo.h"
#include "window/transfer/Settings.h"
#include "window/transfer/SettingsItems.h"

namespace {

using namespace window::transfer;

// Eight hexadecimal digits, the most the CAN ID edit accepts, make up 32 bits.
constexpr int CAN_ID_DIGITS = 8;
// What every control shows when the window is created.
const Settings DEFAULTS;

// The pages keep their controls at the top, however tall the page.
QVBoxLayout& NewPageColumn(QWidget* page) {
    // The layout is created on the page, so the page owns it and uses it as its layout.
    auto* column = new QVBoxLayout(page);
    column->setAlignment(Qt::AlignTop);
    return *column;
}

// Labelled controls in rows and columns, without a frame of their own.
QGridLayout& AddGrid(QBoxLayout& column) {
    // Created without a parent; addLayout makes the column its owner.
    auto* grid = new QGridLayout();
    column.addLayout(grid);
    return *grid;
}

}  // namespace

// Builds a report list with two columns and one row for each entry of BASIC_INFO_PROPERTIES.
QWidget* TFormCANConfig::BuildBasicInfoPage() {
    auto* page = new QWidget();
    // The Property column is 250 wide and left-aligned; the Description column is 350 wide and
    // centred.
    ListViewTorvane8BasicInfo = new window::ReportListView(
        "ListViewTorvane8BasicInfo", {{"Property", 250, Qt::AlignLeft | Qt::AlignVCenter},
                                      {"Description", 350, Qt::AlignCenter}});
    for (const char* property : BASIC_INFO_PROPERTIES) {
        // Each row gets only its property cell here, and the description cell is left empty.
        ListViewTorvane8BasicInfo->AddRow({property});
    }
    NewPageColumn(page).addWidget(ListViewTorvane8BasicInfo);
    return page;
}

// Lays out the mode group on top, then the CAN ID position and interval groups side by side, then
// the two forwarding check boxes in one row.
QWidget* TFormCANConfig::BuildConversionPage() {
    auto* page = new QWidget();
    QVBoxLayout& column = NewPageColumn(page);

    // AddGroup appends a titled group box to the column and returns that box's grid.
    QGridLayout& mode = window::AddGroup(column, "模式和方向");
    ComboBoxSwitchMode =
        window::NewList("ComboBoxSwitchMode", SWITCH_MODE_ITEMS, DEFAULTS.switchMode);
    // AddLabelled fills two grid columns, label then list. Column 0 puts this pair at columns 0
    // and 1, and column 2 puts the direction pair at columns 2 and 3.
    window::AddLabelled(mode, 0, 0, "转换模式:     ", ComboBoxSwitchMode);
    ComboBoxSwtichRoute =
        window::NewList("ComboBoxSwtichRoute", SWITCH_ROUTE_ITEMS, DEFAULTS.switchRoute);
    window::AddLabelled(mode, 0, 2, "转换方向:     ", ComboBoxSwtichRoute);

    // The two groups share one row of the column, from left to right in the order they are added.
    auto* sideBySide = new QHBoxLayout();
    column.addLayout(sideBySide);
    QGridLayout& position = window::AddGroup(*sideBySide, "CAN标识在串行帧中的位置");
    ComboBoxCANIDOffset =
        window::NewList("ComboBoxCANIDOffset", CAN_ID_OFFSET_ITEMS, DEFAULTS.canIdOffset);
    window::AddLabelled(position, 0, 0, "起始偏移:     ", ComboBoxCANIDOffset);
    ComboBoxCANIDLen = window::NewList("ComboBoxCANIDLen", CAN_ID_LEN_ITEMS, DEFAULTS.canIdLen);
    // Placed in row 1 of the same group, so the offset and length lists stack one above the other.
    window::AddLabelled(position, 1, 0, "长度:     ", ComboBoxCANIDLen);
    QGridLayout& interval = window::AddGroup(*sideBySide, "帧与帧之间的时间间隔");
    EditUARTFrameInterVal = window::NewEdit("EditUARTFrameInterVal",
                                            QString::fromStdString(DEFAULTS.uartFrameInterval));
    window::AddLabelled(interval, 0, 0, "串行帧（ms）：           ", EditUARTFrameInterVal);
    EditCANFrameInterval =
        window::NewEdit("EditCANFrameInterval", QString::fromStdString(DEFAULTS.canFrameInterval));
    // The CAN frame interval edit gets its default text, but it and its label start hidden.
    // AddLabelled returns the label that HideWithLabel needs.
    window::HideWithLabel(
        EditCANFrameInterval,
        window::AddLabelled(interval, 1, 0, "CAN帧（ms）：  ", EditCANFrameInterval));

    auto* forwarding = new QHBoxLayout();
    column.addLayout(forwarding);
    // No state is set here, so each check box starts unchecked, as a new QCheckBox does.
    CheckBoxCANFrameInfoEnable =
        window::NewCheckBox("CheckBoxCANFrameInfoEnable", "允许CAN帧信息转发到串行帧中        ");
    forwarding->addWidget(CheckBoxCANFrameInfoEnable);
    CheckBoxCANIDInfoEnable =
        window::NewCheckBox("CheckBoxCANIDInfoEnable", "允许CAN帧ID转发到串行帧中        ");
    forwarding->addWidget(CheckBoxCANIDInfoEnable);
    return page;
}

// Uses one frameless grid: baud rate, data bits and mode in rows 0 to 2 at the left, with stop
// bits and parity in rows 0 and 1 at columns 2 and 3.
QWidget* TFormCANConfig::BuildSerialPage() {
    auto* page = new QWidget();
    QGridLayout& serial = AddGrid(NewPageColumn(page));
    ComboBoxUARTBuadrateIndex = window::NewList("ComboBoxUARTBuadrateIndex", UART_BAUDRATE_ITEMS,
                                                DEFAULTS.uartBaudrateIndex);
    window::AddLabelled(serial, 0, 0, "波特率：  ", ComboBoxUARTBuadrateIndex);
    ComboBoxUARTDataBitIndex =
        window::NewList("ComboBoxUARTDataBitIndex", UART_DATA_BIT_ITEMS, DEFAULTS.uartDataBitIndex);
    // Disabled, so the list shows its item but the user cannot change it.
    ComboBoxUARTDataBitIndex->setEnabled(false);
    window::AddLabelled(serial, 1, 0, "数据位：  ", ComboBoxUARTDataBitIndex);
    ComboBoxUARTMode = window::NewList("ComboBoxUARTMode", UART_MODE_ITEMS, DEFAULTS.uartMode);
    window::AddLabelled(serial, 2, 0, "模式转换：  ", ComboBoxUARTMode);
    ComboBoxUARTStopBitIndex =
        window::NewList("ComboBoxUARTStopBitIndex", UART_STOP_BIT_ITEMS, DEFAULTS.uartStopBitIndex);
    window::AddLabelled(serial, 0, 2, "停止位 ：  ", ComboBoxUARTStopBitIndex);
    ComboBoxUARTParityBitIndex =
        window::NewList("ComboBoxUARTParityBitIndex", UART_PARITY_ITEMS, DEFAULTS.uartParityIndex);
    window::AddLabelled(serial, 1, 2, "校验位 ：  ", ComboBoxUARTParityBitIndex);
    return page;
}

// Lays out a grid of CAN settings, then a group for the standard baud rate lists, then a group for
// the custom hexadecimal rates.
QWidget* TFormCANConfig::BuildCANPage() {
    auto* page = new QWidget();
    QVBoxLayout& column = NewPageColumn(page);

    QGridLayout& can = AddGrid(column);
    ComboBoxFDStandard =
        window::NewList("ComboBoxFDStandard", FD_STANDARD_ITEMS, DEFAULTS.fdStandard);
    // The FD standard, protocol type and bit-rate switch lists start disabled; in these rows only
    // the frame type list and the CAN ID edit can be changed.
    ComboBoxFDStandard->setEnabled(false);
    window::AddLabelled(can, 0, 0, "CAN标准：    ", ComboBoxFDStandard);
    ComboBoxCANType = window::NewList("ComboBoxCANType", CAN_TYPE_ITEMS, DEFAULTS.canType);
    ComboBoxCANType->setEnabled(false);
    window::AddLabelled(can, 0, 2, "协议：   ", ComboBoxCANType);
    ComboBoxCANFrameType =
        window::NewList("ComboBoxCANFrameType", CAN_FRAME_TYPE_ITEMS, DEFAULTS.canFrameType);
    // Column 4 places this pair at grid columns 4 and 5, the third pair in row 0.
    window::AddLabelled(can, 0, 4, "帧类型：  ", ComboBoxCANFrameType);
    ComboBoxBitRateSwitch =
        window::NewList("ComboBoxBitRateSwitch", BIT_RATE_SWITCH_ITEMS, DEFAULTS.bitRateSwitch);
    ComboBoxBitRateSwitch->setEnabled(false);
    window::AddLabelled(can, 1, 0, "CAN加速：    ", ComboBoxBitRateSwitch);
    EditCANID = window::NewEdit("EditCANID", QString::fromStdString(DEFAULTS.canId));
    EditCANID->setMaxLength(CAN_ID_DIGITS);
    window::AddLabelled(can, 1, 2, "CAN ID(Hex)：    ", EditCANID);

    QGridLayout& standard = window::AddGroup(column, "标准波特率");
    ComboBoxtBaudrateIndexA =
        window::NewList("ComboBoxtBaudrateIndexA", BAUDRATE_A_ITEMS, DEFAULTS.baudrateIndexA);
    window::AddLabelled(standard, 0, 0, "仲裁域波特率: 0x     ", ComboBoxtBaudrateIndexA);
    ComboBoxtBaudrateIndexB =
        window::NewList("ComboBoxtBaudrateIndexB", BAUDRATE_B_ITEMS, DEFAULTS.baudrateIndexB);
    // ComboBoxtBaudrateIndexB and its label start hidden, which leaves only the A list visible in
    // this group.
    window::HideWithLabel(
        ComboBoxtBaudrateIndexB,
        window::AddLabelled(standard, 0, 2, "数据域波特率: 0x     ", ComboBoxtBaudrateIndexB));

    QGridLayout& custom = window::AddGroup(column, "自定义波特率");
    CheckBoxBuadrateCustom = window::NewCheckBox("CheckBoxBuadrateCustom", "使用自定义波特率 ");
    // The check box spans columns 0 and 1 of row 0, above the labelled edits.
    custom.addWidget(CheckBoxBuadrateCustom, 0, 0, 1, 2);
    EditBaudrateA = window::NewEdit("EditBaudrateA", QString::fromStdString(DEFAULTS.baudrateA));
    // Both custom edits start disabled, and nothing in this function enables them.
    EditBaudrateA->setEnabled(false);
    window::AddLabelled(custom, 1, 0, "仲裁域波特率: 0x     ", EditBaudrateA);
    EditBaudrateB = window::NewEdit("EditBaudrateB", QString::fromStdString(DEFAULTS.baudrateB));
    EditBaudrateB->setEnabled(false);
    // As in the standard group, the B edit is hidden together with its label.
    window::HideWithLabel(EditBaudrateB,
                          window::AddLabelled(custom, 1, 2, "数据域波特率: 0x   ", EditBaudrateB));
    return page;
}
