// The read and write buttons end to end: what the device holds reaches every page, what the user
// set reaches the device, and every failure shows its texts.
#include <QDir>

#include <functional>

#include "protocol/ParameterImage.h"
#include "protocol/Requests.h"
#include "protocol/Transactions.h"
#include "tests/support/DeviceIo.h"
#include "tests/window/ConnectFixture.h"
#include "window/ReportListView.h"

namespace veltrix::test {
namespace {

using namespace protocol;
using sim::Faults;
using sim::ParsedItem;
using sim::ReadRequest;
using sim::WriteRequest;

// Pictures are saved under the build tree, the same directory the other window tests write to.
const QString PICTURES_DIR = QStringLiteral(WINDOW_PICTURES_DIR);
// Status and box texts are compared verbatim, including the different capitalisation of the read
// and write texts.
constexpr char READ_SUCCEED[] = "Read device parameter succeed!";
constexpr char WRITE_SUCCEED[] = "Write device parameter Succeed!";
constexpr char WRITE_FAIL[] = "Write device parameter fail!";

// A device whose settings differ from the window's defaults on every page, with a filter entry
// for each of its ports.
ParameterImage DeviceImage() {
    using namespace field;
    // Starts from the factory image, so fields not set here, such as the identity shown in the
    // basic info list, keep their factory values.
    ParameterImage image = sim::FactoryImage();
    image.Set(SwitchMode, 2);
    image.Set(SwitchRoute, 2);
    image.Set(RouteCANToUART, 1);
    image.Set(RouteUARTToCAN, 0);
    image.Set(CANIDOffset, 6);
    image.Set(CANIDLen, 4);
    image.Set(UARTFrameInterval, 1500);
    image.Set(CANFrameInterval, 30);
    image.Set(CANFrameInfoEnable, 0);
    image.Set(CANIDInfoEnable, 1);
    image.Set(UARTMode, 2);
    image.Set(UARTBaudrateIndex, 10);
    image.Set(UARTDataBitIndex, 0);
    image.Set(UARTStopBitIndex, 1);
    image.Set(UARTParityIndex, 1);
    image.Set(CANType, 1);
    image.Set(CANID, 0x18DA00F1);
    image.Set(CANFrameType, 1);
    image.Set(BitRateSwitch, 1);
    image.Set(BaudrateIndexA, 5);
    image.Set(BaudrateIndexB, 10);
    // One ID range per filter slot; i % 2 alternates the frame type, which shows as Standard and
    // Extend rows in turn in the filter list.
    const uint32_t ranges[][2] = {{0x100, 0x1FF}, {0x18FF0000, 0x18FF00FF}, {0, 0x7FF}, {5, 5}};
    for (uint8_t i = 0; i < 4; ++i) {
        image.Set(FilterPort[i], i);
        image.Set(FilterFrameType[i], i % 2);
        image.Set(FilterStartID[i], ranges[i][0]);
        image.Set(FilterEndID[i], ranges[i][1]);
    }
    // With FilterCount 4 the window loads exactly the four slots filled above.
    image.Set(FilterCount, 4);
    return image;
}

std::vector<uint8_t> SettingsBytes(const ParameterImage& image) {
    // Only the bytes from VERIFY_OFFSET to the end of the image are compared, so bytes before that
    // offset never make two images differ here.
    return {image.Data() + VERIFY_OFFSET, image.Data() + PARAMETER_IMAGE_SIZE};
}

// Collects each row's texts in row order so a whole list can be compared in one expectation.
std::vector<QStringList> RowsOf(const window::ReportListView& list) {
    std::vector<QStringList> rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        rows.push_back(list.RowTexts(row));
    }
    return rows;
}

class ReadWriteTest : public ConnectFixture {
  protected:
    // The device is added at COM3 before start-up so the scan lists it, then the port is opened
    // ready for the read and write buttons.
    void StartWithDevice(const ParameterImage& image) {
        AddDevice(3, image);
        StartUp();
        OpenPort();
    }

    void Read() { Click(Form().ButtonReadParameter); }
    void Write() { Click(Form().ButtonWriteParameter); }
};

TEST_F(ReadWriteTest, ReadShowsOnEveryPageWhatTheDeviceHoldsAndWritingItBackChangesNothing) {
    const ParameterImage held = DeviceImage();
    StartWithDevice(held);
    Read();
    EXPECT_EQ(Status(), READ_SUCCEED);
    EXPECT_TRUE(Boxes().empty());
    TFormCANConfig& form = Form();

    EXPECT_EQ(RowsOf(*Control<window::ReportListView>(form, "ListViewTorvane8BasicInfo")),
              (std::vector<QStringList>{{"Vendor ID", "0x5654"},
                                        {"Product Type", "0700 Series"},
                                        {"Product Code", "Veltrix-7A"},
                                        {"Hardware Version", "110"},
                                        {"Firmware Version", "213"},
                                        {"Serial Number", "24-07-1A-03"}}));
    // Each list is checked by the text of its current item in the window's default language, so a
    // wrong position shows as a wrong text.
    const std::pair<const char*, QString> lists[] = {
        {"ComboBoxSwitchMode", "格式转换"},
        {"ComboBoxSwtichRoute", "仅CAN转串口"},
        {"ComboBoxCANIDOffset", "6"},
        {"ComboBoxCANIDLen", "4"},
        {"ComboBoxUARTBuadrateIndex", "460800"},
        {"ComboBoxUARTDataBitIndex", "7"},
        {"ComboBoxUARTMode", "RS422"},
        {"ComboBoxUARTStopBitIndex", "2"},
        {"ComboBoxUARTParityBitIndex", "奇校验"},
        {"ComboBoxFDStandard", "ISO"},
        {"ComboBoxCANType", "CANFD"},
        {"ComboBoxCANFrameType", "扩展帧"},
        {"ComboBoxBitRateSwitch", "是"},
        {"ComboBoxtBaudrateIndexA", "250Kbps"},
        {"ComboBoxtBaudrateIndexB", "250Kbps"},
    };
    for (const auto& [name, text] : lists) {
        EXPECT_EQ(Control<QComboBox>(form, name)->currentText(), text) << name;
    }
    const std::pair<const char*, QString> edits[] = {
        {"EditUARTFrameInterVal", "1500"},
        {"EditCANFrameInterval", "30"},
        {"EditCANID", "18DA00F1"},
        // Standard bit rates: the custom words keep what they held.
        {"EditBaudrateA", "00050B2E"},
        {"EditBaudrateB", "00008207"},
    };
    for (const auto& [name, text] : edits) {
        EXPECT_EQ(Control<QLineEdit>(form, name)->text(), text) << name;
    }
    // The loaded flags appear as ticks, e.g. CANFrameInfoEnable 0 leaves its box unticked and
    // CANIDInfoEnable 1 ticks it.
    EXPECT_FALSE(Control<QCheckBox>(form, "CheckBoxCANFrameInfoEnable")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(form, "CheckBoxCANIDInfoEnable")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(form, "CheckBoxBuadrateCustom")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(form, "CheckBoxTorvane8FilterEnable")->isChecked());
    EXPECT_EQ(RowsOf(*Control<window::ReportListView>(form, "ListViewTorvane8FrameID")),
              (std::vector<QStringList>{{"CAN0", "Standard Frame", "0x00000100", "0x000001FF"},
                                        {"CAN1", "Extend   Frame", "0x18FF0000", "0x18FF00FF"},
                                        {"CAN2", "Standard Frame", "0x00000000", "0x000007FF"},
                                        {"CAN3", "Extend   Frame", "0x00000005", "0x00000005"}}));
    // The enabling rules follow the loaded format conversion and filter flag.
    EXPECT_EQ(EnabledStates(form, {"ComboBoxCANIDOffset", "EditUARTFrameInterVal",
                                   "CheckBoxCANIDInfoEnable", "ButtonTorvane8FilterIDAdd"}),
              (std::vector<bool>{false, false, false, true}));

    // The basic info page is brought to the front so the saved picture shows what the read filled
    // in.
    form.PageControlVerdane4->setCurrentIndex(0);
    ASSERT_TRUE(QDir().mkpath(PICTURES_DIR));
    EXPECT_TRUE(form.grab().save(PICTURES_DIR + "/window-after-read.png"));

    Write();
    EXPECT_EQ(Status(), WRITE_SUCCEED);
    EXPECT_TRUE(Boxes().empty());
    // Writing back exactly what was read must leave the device's settings bytes as they were.
    EXPECT_EQ(SettingsBytes(Device(3).Image()), SettingsBytes(held));
}

TEST_F(ReadWriteTest, WriteSendsWhatTheUserSetOnEveryPage) {
    StartWithDevice(sim::FactoryImage());
    TFormCANConfig& form = Form();
    // Each page is shown before its controls are changed, as a user would reach them.
    ShowPage(1);
    Click(Control<QCheckBox>(form, "CheckBoxCANFrameInfoEnable"));
    Click(Control<QCheckBox>(form, "CheckBoxCANIDInfoEnable"));
    PickItem(Control<QComboBox>(form, "ComboBoxSwitchMode"), 1);
    PickItem(Control<QComboBox>(form, "ComboBoxSwtichRoute"), 1);
    PickItem(Control<QComboBox>(form, "ComboBoxCANIDOffset"), 3);
    PickItem(Control<QComboBox>(form, "ComboBoxCANIDLen"), 1);
    Type(Control<QLineEdit>(form, "EditUARTFrameInterVal"), "20");
    ShowPage(2);
    PickItem(Control<QComboBox>(form, "ComboBoxUARTBuadrateIndex"), 5);
    PickItem(Control<QComboBox>(form, "ComboBoxUARTStopBitIndex"), 1);
    PickItem(Control<QComboBox>(form, "ComboBoxUARTParityBitIndex"), 2);
    PickItem(Control<QComboBox>(form, "ComboBoxUARTMode"), 1);
    ShowPage(3);
    PickItem(Control<QComboBox>(form, "ComboBoxCANFrameType"), 1);
    // The expectation holds CANID 0x1FFFFFFF for this 0x3FFFFFFF: the ID written is limited to 29
    // bits.
    Type(Control<QLineEdit>(form, "EditCANID"), "3FFFFFFF");
    Click(Control<QCheckBox>(form, "CheckBoxBuadrateCustom"));
    // Lower-case hex is accepted and written as 0x0001C00F.
    Type(Control<QLineEdit>(form, "EditBaudrateA"), "0001c00f");
    ShowPage(4);
    Click(Control<QCheckBox>(form, "CheckBoxTorvane8FilterEnable"));
    PickItem(Control<QComboBox>(form, "ComboBoxTorvane8FrameType"), 1);
    Type(Control<QLineEdit>(form, "EditTorvane8StartID"), "100");
    Type(Control<QLineEdit>(form, "EditTorvane8EndID"), "1FF");
    Click(Control<QPushButton>(form, "ButtonTorvane8FilterIDAdd"));
    Write();

    using namespace field;
    // The expected image is built field by field from a default-constructed image, so every
    // setting the write is meant to send is named here.
    ParameterImage expected;
    expected.Set(RouteCANToUART, 0);
    expected.Set(RouteUARTToCAN, 1);
    expected.Set(FixedOne32, 1);
    expected.Set(FixedOne33, 1);
    expected.Set(FilterEnable, 1);
    expected.Set(FilterPort[0], 1);
    expected.Set(FilterFrameType[0], 1);
    expected.Set(FilterStartID[0], 0x100);
    expected.Set(FilterEndID[0], 0x1FF);
    expected.Set(FilterCount, 1);
    expected.Set(UARTMode, 1);
    expected.Set(UARTBaudrateIndex, 5);
    // Neither the data bits nor BaudrateB were touched by the user, so they carry what the window
    // held, e.g. BaudrateB 0x00008207, the text the read test also saw in its edit.
    expected.Set(UARTDataBitIndex, 1);
    expected.Set(UARTStopBitIndex, 1);
    expected.Set(UARTParityIndex, 2);
    expected.Set(CANID, 0x1FFFFFFF);
    expected.Set(CANFrameType, 1);
    expected.Set(BaudrateCustom, 1);
    expected.Set(BaudrateA, 0x0001C00F);
    expected.Set(BaudrateB, 0x00008207);
    expected.Set(SwitchMode, 1);
    expected.Set(SwitchRoute, 1);
    expected.Set(CANFrameInfoEnable, 1);
    expected.Set(CANIDInfoEnable, 1);
    expected.Set(CANIDOffset, 3);
    // Position 1 of the length list stands for length 2, whereas offset position 3 stands for
    // offset 3.
    expected.Set(CANIDLen, 2);
    expected.Set(UARTFrameInterval, 20);
    // The checksum is set last, after every other field, since it is computed over the image's
    // bytes.
    expected.Set(Checksum, ParameterChecksum(expected.Data(), PARAMETER_IMAGE_SIZE));

    EXPECT_EQ(Status(), WRITE_SUCCEED);
    EXPECT_TRUE(Boxes().empty());
    // The window sends the write and then a read to check it, and nothing else.
    EXPECT_EQ(Device(3).Received(), (std::vector<ParsedItem>{WriteRequest{0, expected},
                                                             ReadRequest{0, READ_REQUEST_FILLER}}));
    EXPECT_EQ(SettingsBytes(Device(3).Image()), SettingsBytes(expected));
}

TEST_F(ReadWriteTest, TextThatDoesNotConvertStopsTheWriteBeforeAnythingIsSent) {
    StartWithDevice(sim::FactoryImage());
    ShowPage(3);
    // "12G4" is not hex; the error below shows the text with 0x put in front, as the window tried
    // to convert it.
    Type(Control<QLineEdit>(Form(), "EditCANID"), "12G4");
    Write();
    EXPECT_EQ(Boxes(),
              std::vector<MessageBoxContent>{ErrorReport("'0x12G4' is not a valid integer value")});
    EXPECT_TRUE(Device(3).Received().empty());
    // No exchange was started, so the status stays empty and the edit keeps the user's text.
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Control<QLineEdit>(Form(), "EditCANID")->text(), "12G4")
        << "the user can correct the text";
}

// One exchange against a misbehaving device: what the window says of it.
struct FaultCase {
    const char* name;
    Faults faults;
    // Chooses which button the case presses.
    bool write;  // else a read
    QString status;
    std::vector<MessageBoxContent> boxes;
};

TEST_F(ReadWriteTest, EveryDeviceFaultShowsItsTextsAndLoadsNothing) {
    const QString unchanged = "status before";
    const MessageBoxContent readFailed = Warning("Read device parameter fail!", "Waring");
    const MessageBoxContent writeFailed = Warning(WRITE_FAIL, "Waring");
    const FaultCase cases[] = {
        {"late reply",
         {.lateMs = 1500, .lateFromByte = 100},
         false,
         "Read device parameter Fail!",
         {readFailed}},
        {"short reply", {.shortLength = 239}, false, "Read device parameter Fail!", {readFailed}},
        {"wrong checksum",
         {.wrongChecksum = true},
         false,
         "Read device parameter Fail!",
         {readFailed}},
        {"a stored byte changed", {.alterOffset = 230}, true, WRITE_FAIL, {writeFailed}},
        {"short read-back", {.shortLength = 10}, true, unchanged, {writeFailed}},
    };
    // One device serves every case; its faults change per case, and the status is set to a marker
    // first so a case that leaves the status alone, like the short read-back, still shows "status
    // before".
    StartWithDevice(DeviceImage());
    for (const FaultCase& each : cases) {
        SCOPED_TRACE(each.name);
        Device(3).SetFaults(each.faults);
        Form().StatusBar1->Panel(1)->setText(unchanged);
        boxes_.Forget();
        each.write ? Write() : Read();
        EXPECT_EQ(Status(), each.status);
        EXPECT_EQ(Boxes(), each.boxes);
        // DeviceImage holds SwitchMode 2 and no read has succeeded, so a list still at position 0
        // shows that no failed exchange loaded anything.
        EXPECT_EQ(Control<QComboBox>(Form(), "ComboBoxSwitchMode")->currentIndex(), 0)
            << "nothing was loaded";
        EXPECT_TRUE(Form().ButtonOpenRS232->isEnabled());
        EXPECT_TRUE(Form().ButtonReadParameter->isEnabled());
        // The late case sends the image from byte 100 late; waiting for the remaining
        // PARAMETER_IMAGE_SIZE - 100 bytes keeps them out of the next case's exchange.
        if (each.faults.lateMs > 0) {
            // The late rest must not arrive in the middle of the next exchange.
            ASSERT_TRUE(WaitUntilReceived(3, PARAMETER_IMAGE_SIZE - each.faults.lateFromByte));
        }
    }
}

}  // namespace
}  // namespace veltrix::test
