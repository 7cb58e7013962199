// The information, conversion, serial and CAN pages as start-up leaves them, and the two enabling
// rules worked through the real controls.
#include <QHeaderView>

#include <vector>

#include "tests/window/FormFixture.h"

namespace veltrix::test {
namespace {

// Each helper returns the enabled state of the named controls in the order given, so a whole rule
// is compared as one vector.
class SettingsPagesTest : public FormFixture {
  protected:
    // Enabled states of the six controls that the conversion mode switches, in table order.
    std::vector<bool> ModeControlsEnabled() {
        // With mode 0, as at start-up, offset and length are off and the other four on: {false,
        // false, true, true, true, true}.
        return EnabledStates(Form(), {"ComboBoxCANIDOffset", "ComboBoxCANIDLen",
                                      "EditUARTFrameInterVal", "EditCANFrameInterval",
                                      "CheckBoxCANFrameInfoEnable", "CheckBoxCANIDInfoEnable"});
    }

    // The two edits come first, then the two rate lists. The custom box turns one pair on and the
    // other off, so the vector is always two of one state and two of the other.
    std::vector<bool> BitTimingEnabled() {
        return EnabledStates(Form(), {"EditBaudrateA", "EditBaudrateB", "ComboBoxtBaudrateIndexA",
                                      "ComboBoxtBaudrateIndexB"});
    }

    // These four start disabled, and neither rule tested here turns them on; checks after each
    // rule show that.
    std::vector<bool> ListsNothingEnables() {
        return EnabledStates(Form(), {"ComboBoxUARTDataBitIndex", "ComboBoxFDStandard",
                                      "ComboBoxCANType", "ComboBoxBitRateSwitch"});
    }
};

// Item texts in list order; an empty list gives an empty QStringList.
QStringList ItemsOf(const QComboBox* list) {
    QStringList items;
    for (int index = 0; index < list->count(); ++index) {
        items << list->itemText(index);
    }
    return items;
}

TEST_F(SettingsPagesTest, EveryListHasItsLabelItemsDefaultAndInitialState) {
    // Compared exactly, with the numbered reserved items in place. List B writes "500kbps" in
    // lower case, and that spelling is what the list holds.
    const QStringList rateA = {"1Mbps",   "预留1",  "预留2",   "500Kbps", "预留3",
                               "250Kbps", "预留4",  "125Kbps", "100Kbps", "预留5",
                               "50Kbps",  "40Kbps", "20Kbps",  "10Kbps",  "5Kbps"};
    const QStringList rateB = {"5Mbps",   "4Mbps", "预留1",   "预留2",   "2Mbps",
                               "预留3",   "1Mbps", "预留4",   "500kbps", "预留5",
                               "250Kbps", "预留6", "125Kbps", "100Kbps", "预留7"};
    const struct {
        const char* name;
        QString label;
        QStringList items;
        int selected;
        bool enabled;
        bool hidden;
    } lists[] = {
        {"ComboBoxSwitchMode",
         "转换模式:     ",
         {"透明转换", "透明带标识转换", "格式转换"},
         0,
         true,
         false},
        {"ComboBoxSwtichRoute",
         "转换方向:     ",
         {"双向转换", "仅串口转CAN", "仅CAN转串口"},
         0,
         true,
         false},
        // Disabled by the conversion-mode rule that start-up runs for mode 0.
        {"ComboBoxCANIDOffset",
         "起始偏移:     ",
         {"0", "1", "2", "3", "4", "5", "6", "7"},
         0,
         false,
         false},
        {"ComboBoxCANIDLen", "长度:     ", {"1", "2", "3", "4"}, 0, false, false},
        {"ComboBoxUARTBuadrateIndex",
         "波特率：  ",
         {"1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600", "115200", "230400",
          "460800", "921600"},
         3,
         true,
         false},
        {"ComboBoxUARTStopBitIndex", "停止位 ：  ", {"1", "2"}, 0, true, false},
        {"ComboBoxUARTDataBitIndex", "数据位：  ", {"7", "8"}, 1, false, false},
        {"ComboBoxUARTMode", "模式转换：  ", {"RS232", "RS485", "RS422"}, 0, true, false},
        {"ComboBoxUARTParityBitIndex",
         "校验位 ：  ",
         {"无校验", "奇校验", "偶校验"},
         0,
         true,
         false},
        {"ComboBoxFDStandard", "CAN标准：    ", {"ISO"}, 0, false, false},
        {"ComboBoxCANType", "协议：   ", {"CAN", "CANFD"}, 0, false, false},
        {"ComboBoxCANFrameType", "帧类型：  ", {"标准帧", "扩展帧"}, 0, true, false},
        {"ComboBoxBitRateSwitch", "CAN加速：    ", {"否", "是"}, 0, false, false},
        {"ComboBoxtBaudrateIndexA", "仲裁域波特率: 0x     ", rateA, 0, true, false},
        {"ComboBoxtBaudrateIndexB", "数据域波特率: 0x     ", rateB, 0, true, true},
    };
    // For each list: the text of its label, that it is not editable, its items, the default index,
    // and its enabled and hidden states.
    for (const auto& each : lists) {
        SCOPED_TRACE(each.name);
        const QComboBox* list = Control<QComboBox>(Form(), each.name);
        EXPECT_EQ(LabelOf(list), each.label);
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(ItemsOf(list), each.items);
        EXPECT_EQ(list->currentIndex(), each.selected);
        EXPECT_EQ(list->isEnabled(), each.enabled);
        EXPECT_EQ(IsHidden(list), each.hidden);
    }
}

TEST_F(SettingsPagesTest, EveryEditAndCheckBoxHasItsLabelDefaultAndInitialState) {
    const struct {
        const char* name;
        QString label;
        QString text;
        bool enabled;
        bool hidden;
    } edits[] = {
        {"EditUARTFrameInterVal", "串行帧（ms）：           ", "0", true, false},
        {"EditCANFrameInterval", "CAN帧（ms）：  ", "0", true, true},
        {"EditCANID", "CAN ID(Hex)：    ", "00000000", true, false},
        {"EditBaudrateA", "仲裁域波特率: 0x     ", "00050B2E", false, false},
        {"EditBaudrateB", "数据域波特率: 0x   ", "00008207", false, true},
    };
    // The default texts are hex for the ID and both timing edits and decimal for the intervals.
    // The timing edits start disabled because custom timing is off.
    for (const auto& each : edits) {
        SCOPED_TRACE(each.name);
        const QLineEdit* edit = Control<QLineEdit>(Form(), each.name);
        EXPECT_EQ(LabelOf(edit), each.label);
        EXPECT_EQ(edit->text(), each.text);
        EXPECT_EQ(edit->isEnabled(), each.enabled);
        EXPECT_EQ(IsHidden(edit), each.hidden);
    }
    const struct {
        const char* name;
        QString caption;
    } boxes[] = {
        {"CheckBoxCANFrameInfoEnable", "允许CAN帧信息转发到串行帧中        "},
        {"CheckBoxCANIDInfoEnable", "允许CAN帧ID转发到串行帧中        "},
        {"CheckBoxBuadrateCustom", "使用自定义波特率 "},
    };
    // All three boxes start unticked and enabled.
    for (const auto& each : boxes) {
        SCOPED_TRACE(each.name);
        const QCheckBox* box = Control<QCheckBox>(Form(), each.name);
        EXPECT_EQ(box->text(), each.caption);
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isEnabled());
    }
}

TEST_F(SettingsPagesTest, HiddenControlsStayHiddenOnTheirShownPageAndHoldValues) {
    // A hidden control reports isVisible false even while its page is shown, yet it still takes a
    // selection and a text. Index 8 of list B is "500kbps".
    ShowPage(3);
    auto* rateB = Control<QComboBox>(Form(), "ComboBoxtBaudrateIndexB");
    auto* timingB = Control<QLineEdit>(Form(), "EditBaudrateB");
    EXPECT_FALSE(rateB->isVisible());
    EXPECT_FALSE(timingB->isVisible());
    EXPECT_TRUE(Control<QLineEdit>(Form(), "EditBaudrateA")->isVisible());
    rateB->setCurrentIndex(8);
    timingB->setText("12345678");
    EXPECT_EQ(rateB->currentText(), "500kbps");
    EXPECT_EQ(timingB->text(), "12345678");
    // The CAN interval edit is hidden on page 1 but keeps its label.
    ShowPage(1);
    auto* canInterval = Control<QLineEdit>(Form(), "EditCANFrameInterval");
    EXPECT_FALSE(canInterval->isVisible());
    EXPECT_EQ(LabelOf(canInterval), "CAN帧（ms）：  ");
}

TEST_F(SettingsPagesTest, DeviceInformationListStartsWithSixPropertiesAndNoDescriptions) {
    const window::ReportListView& list =
        *Control<window::ReportListView>(Form(), "ListViewTorvane8BasicInfo");
    ASSERT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), "Property");
    EXPECT_EQ(list.columnWidth(0), 250);
    EXPECT_EQ(list.horizontalHeaderItem(1)->text(), "Description");
    EXPECT_EQ(list.columnWidth(1), 350);
    EXPECT_TRUE(list.showGrid());
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(Qt::white));
    const QStringList properties = {"Vendor ID",        "Product Type",     "Product Code",
                                    "Hardware Version", "Firmware Version", "Serial Number"};
    ASSERT_EQ(list.rowCount(), 6);
    // Each row has its property name and an empty description.
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(list.RowTexts(row), QStringList({properties[row], ""}));
    }
}

TEST_F(SettingsPagesTest, EachConversionModeEnablesItsControlsWhenTheUserPicksIt) {
    ShowPage(1);
    // Start-up applied mode 0.
    EXPECT_EQ(ModeControlsEnabled(), std::vector<bool>({false, false, true, true, true, true}));
    // Modes are revisited in a different order, so equal results for the same mode show that the
    // enabling depends only on the mode picked. Mode 1 turns offset and length on and both boxes
    // off. Mode 2 leaves only the CAN frame interval on.
    const std::pair<int, std::vector<bool>> modes[] = {
        {1, {true, true, true, true, false, false}}, {2, {false, false, false, true, false, false}},
        {0, {false, false, true, true, true, true}}, {2, {false, false, false, true, false, false}},
        {1, {true, true, true, true, false, false}},
    };
    for (const auto& [mode, enabled] : modes) {
        // PickItem goes through the list as a user does, so the handler runs; setting the index
        // from code, as in the next test, does not.
        PickItem(Control<QComboBox>(Form(), "ComboBoxSwitchMode"), mode);
        EXPECT_EQ(ModeControlsEnabled(), enabled) << "mode " << mode;
        EXPECT_EQ(ListsNothingEnables(), std::vector<bool>(4, false));
    }
}

TEST_F(SettingsPagesTest, ModeSetFromCodeChangesNothingUntilTheRuleIsRun) {
    Control<QComboBox>(Form(), "ComboBoxSwitchMode")->setCurrentIndex(1);
    // Still the mode 0 pattern, because only the handler applies the rule.
    EXPECT_EQ(ModeControlsEnabled(), std::vector<bool>({false, false, true, true, true, true}));
    Form().ComboBoxSwitchModeChange(nullptr);
    EXPECT_EQ(ModeControlsEnabled(), std::vector<bool>({true, true, true, true, false, false}));
}

TEST_F(SettingsPagesTest, ModeListWithoutSelectionKeepsTheLastEnabling) {
    auto* mode = Control<QComboBox>(Form(), "ComboBoxSwitchMode");
    mode->setCurrentIndex(2);
    Form().ComboBoxSwitchModeChange(nullptr);
    // With no selection, the handler leaves the mode 2 enabling in place.
    mode->setCurrentIndex(-1);
    Form().ComboBoxSwitchModeChange(nullptr);
    EXPECT_EQ(ModeControlsEnabled(), std::vector<bool>({false, false, false, true, false, false}));
}

TEST_F(SettingsPagesTest, DisablingKeepsSelectionsTextsAndTicks) {
    ShowPage(1);
    auto* mode = Control<QComboBox>(Form(), "ComboBoxSwitchMode");
    auto* offset = Control<QComboBox>(Form(), "ComboBoxCANIDOffset");
    auto* length = Control<QComboBox>(Form(), "ComboBoxCANIDLen");
    auto* interval = Control<QLineEdit>(Form(), "EditUARTFrameInterVal");
    auto* frameInfo = Control<QCheckBox>(Form(), "CheckBoxCANFrameInfoEnable");
    // Each control is set in a mode that enables it: offset, length and interval in mode 1, the
    // frame-info box in mode 0. Mode 2 then disables them all. Length index 3 is "4".
    PickItem(mode, 1);
    PickItem(offset, 5);
    PickItem(length, 3);
    Type(interval, "250");
    PickItem(mode, 0);
    Click(frameInfo);
    PickItem(mode, 2);

    EXPECT_EQ(ModeControlsEnabled(), std::vector<bool>({false, false, false, true, false, false}));
    EXPECT_EQ(offset->currentText(), "5");
    EXPECT_EQ(length->currentText(), "4");
    EXPECT_EQ(interval->text(), "250");
    EXPECT_TRUE(frameInfo->isChecked());
}

TEST_F(SettingsPagesTest, ForwardingBoxesRunTheFilterHandlerWhichOnlyAppliesFilterEnableAgain) {
    ShowPage(1);
    auto* add = Control<QPushButton>(Form(), "ButtonTorvane8FilterIDAdd");
    for (const char* name : {"CheckBoxCANFrameInfoEnable", "CheckBoxCANIDInfoEnable"}) {
        SCOPED_TRACE(name);
        auto* box = Control<QCheckBox>(Form(), name);
        // Out of step with the unticked "Filter Enable" until the filter handler runs.
        add->setEnabled(true);
        Click(box);
        EXPECT_TRUE(box->isChecked());
        EXPECT_FALSE(add->isEnabled());
        EXPECT_FALSE(Control<QCheckBox>(Form(), "CheckBoxTorvane8FilterEnable")->isChecked());
    }
}

TEST_F(SettingsPagesTest, CustomBitTimingBoxSwitchesBothWaysAndKeepsValues) {
    ShowPage(3);
    auto* rateA = Control<QComboBox>(Form(), "ComboBoxtBaudrateIndexA");
    auto* custom = Control<QCheckBox>(Form(), "CheckBoxBuadrateCustom");
    auto* timingA = Control<QLineEdit>(Form(), "EditBaudrateA");
    // Index 7 of list A is "125Kbps".
    PickItem(rateA, 7);
    // Custom off: the edits are off and the rate lists on.
    EXPECT_EQ(BitTimingEnabled(), std::vector<bool>({false, false, true, true}));

    Click(custom);
    EXPECT_TRUE(custom->isChecked());
    EXPECT_EQ(BitTimingEnabled(), std::vector<bool>({true, true, false, false}));
    EXPECT_EQ(rateA->currentText(), "125Kbps");
    // Typed while the A edit is enabled, so the text is kept to be checked after switching back.
    Type(timingA, "0001C00A");

    Click(custom);
    EXPECT_FALSE(custom->isChecked());
    EXPECT_EQ(BitTimingEnabled(), std::vector<bool>({false, false, true, true}));
    EXPECT_EQ(timingA->text(), "0001C00A");
    // The B edit still holds its default, though it was never typed into.
    EXPECT_EQ(Control<QLineEdit>(Form(), "EditBaudrateB")->text(), "00008207");
    EXPECT_EQ(rateA->currentText(), "125Kbps");
    EXPECT_EQ(ListsNothingEnables(), std::vector<bool>(4, false));
}

TEST_F(SettingsPagesTest, BitTimingRuleRunsOnEveryChangeFromCodeAndOnlyOnAChange) {
    auto* custom = Control<QCheckBox>(Form(), "CheckBoxBuadrateCustom");
    auto* timingA = Control<QLineEdit>(Form(), "EditBaudrateA");
    // QCheckBox::setChecked emits toggled only when the state changes, so the rule runs here from
    // code.
    custom->setChecked(true);
    EXPECT_EQ(BitTimingEnabled(), std::vector<bool>({true, true, false, false}));
    // Put the enabling out of step; setting the same state again must not run the rule.
    timingA->setEnabled(false);
    custom->setChecked(true);
    EXPECT_FALSE(timingA->isEnabled());
    custom->setChecked(false);
    EXPECT_EQ(BitTimingEnabled(), std::vector<bool>({false, false, true, true}));
}

TEST_F(SettingsPagesTest, CanIdEditRefusesANinthCharacter) {
    ShowPage(3);
    auto* canId = Control<QLineEdit>(Form(), "EditCANID");
    // Nine characters typed; maxLength 8 keeps the first eight.
    Type(canId, "123456789");
    EXPECT_EQ(canId->text(), "12345678");
    EXPECT_EQ(canId->maxLength(), 8);
}

}  // namespace
}  // namespace veltrix::test
