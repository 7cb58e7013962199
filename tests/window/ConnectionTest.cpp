// Port discovery at start-up, the open/close toggle and closing the port at the end, with the
// channel calls they make.
#include <QAction>
#include <QLineEdit>

#include "channel/vci.h"
#include "tests/window/ConnectFixture.h"

namespace veltrix::test {
namespace {

// The toggle's caption while the port is closed and while it is open, respectively.
constexpr char OPEN_CAPTION[] = "打开串口";
constexpr char CLOSE_CAPTION[] = "关闭串口";

class ConnectionTest : public ConnectFixture {
  protected:
    // The states of the connection controls: the toggle's caption and which are enabled.
    struct Controls {
        QString toggleCaption;
        bool toggle;
        bool portList;
        bool read;
        bool write;
        // The defaulted comparison covers all five fields, so one expectation checks the whole
        // state of the controls.
        bool operator==(const Controls&) const = default;
    };
    Controls ControlsNow() {
        return {Form().ButtonOpenRS232->text(), Form().ButtonOpenRS232->isEnabled(),
                Form().ComboBoxCommIndex->isEnabled(), Form().ButtonReadParameter->isEnabled(),
                Form().ButtonWriteParameter->isEnabled()};
    }
    // While the port is open, the port list is locked and Read and Write are enabled.
    const Controls CLOSED = {OPEN_CAPTION, true, true, false, false};
    const Controls OPEN = {CLOSE_CAPTION, true, false, true, true};
};

TEST_F(ConnectionTest, StartUpListsThePortsThatOpenInChannelOrderAndSelectsTheLowest) {
    AddDevice(5);
    AddDevice(3);
    AddDevice(0);
    // COM4 exists but is locked by another open file, so the scan gets "open 4 -> 0" and lists no
    // COM4.
    HeldPort held(ports_.AddPort(4).LinkPath());
    StartUp();
    // The scan probes all 24 channels; the three that open are closed again, which makes 27
    // entries.
    EXPECT_EQ(ChannelCalls(), ScanOf({0, 3, 5}));
    // The devices were added as 5, 3, 0, yet they are listed in ascending channel order.
    EXPECT_EQ(PortItems(),
              (std::vector<std::pair<QString, int>>{{"COM0", 0}, {"COM3", 3}, {"COM5", 5}}));
    EXPECT_EQ(Form().ComboBoxCommIndex->currentIndex(), 0);
    EXPECT_EQ(ControlsNow(), CLOSED);
    EXPECT_FALSE(RS232Opened);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ConnectionTest, WithNoPortTheListSaysSoAndNothingCanBeOpened) {
    StartUp();
    EXPECT_EQ(ChannelCalls(), ScanOf({}));
    EXPECT_EQ(Form().ComboBoxCommIndex->count(), 0);
    EXPECT_EQ(Form().ComboBoxCommIndex->currentText(), "No RS232 port find !");
    // With no port the toggle is disabled, but the list stays enabled.
    EXPECT_EQ(ControlsNow(), (Controls{OPEN_CAPTION, false, true, false, false}));
    // Clicking the disabled toggle makes no channel call, so the log still holds only the scan.
    Click(Form().ButtonOpenRS232);
    EXPECT_EQ(ChannelCalls(), ScanOf({}));
    EXPECT_FALSE(RS232Opened);
}

TEST_F(ConnectionTest, ToggleOpensTheChannelItsItemNamesAndClosesItAgain) {
    AddDevice(3);
    StartUp();
    // The scan's calls are dropped, so only the toggle's calls remain.
    ChannelCalls().clear();
    // A second round shows that a close leaves everything ready to open again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Click(Form().ButtonOpenRS232);
        EXPECT_EQ(ControlsNow(), OPEN);
        EXPECT_TRUE(RS232Opened);
        EXPECT_EQ(CommIndex, 3);
        Click(Form().ButtonOpenRS232);
        EXPECT_EQ(ControlsNow(), CLOSED);
        EXPECT_FALSE(RS232Opened);
        // `CommIndex` keeps the last opened channel, 3, even after the port is closed.
        EXPECT_EQ(CommIndex, 3) << "kept after the close";
    }
    EXPECT_EQ(ChannelCalls(),
              (std::vector<std::string>{"open 3 -> 1", "close 3", "open 3 -> 1", "close 3"}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ConnectionTest, FailedOpenWarnsAtEveryPressAndChangesNothing) {
    AddDevice(3);
    AddDevice(5);
    StartUp();
    // Opens COM3; the click after it closes COM3 again, leaving 3 in `CommIndex`.
    OpenPort();
    Click(Form().ButtonOpenRS232);
    // COM5 is locked by another open file in this same process, which gives the "already open in
    // this program" reason.
    HeldPort held(Device(5).LinkPath());
    // Selects the second item, COM5.
    PickItem(Form().ComboBoxCommIndex, 1);
    ChannelCalls().clear();
    Click(Form().ButtonOpenRS232);
    Click(Form().ButtonOpenRS232);
    // This process holds it: the reason says so below the box's own words.
    const MessageBoxContent failed =
        Warning("Open RS232 port fail!\nalready open in this program", "Warning");
    EXPECT_EQ(Boxes(), (std::vector<MessageBoxContent>{failed, failed}));
    // A failed open is never followed by a close.
    EXPECT_EQ(ChannelCalls(), (std::vector<std::string>{"open 5 -> 0", "open 5 -> 0"}));
    EXPECT_EQ(ControlsNow(), CLOSED);
    EXPECT_FALSE(RS232Opened);
    // Still 3, from the last open that succeeded.
    EXPECT_EQ(CommIndex, 3);
}

TEST_F(ConnectionTest, TypedTextNamingNoPortGivesTheIndexErrorAndATypedPortNameOpensIt) {
    AddDevice(3);
    AddDevice(5);
    StartUp();
    ChannelCalls().clear();
    QLineEdit* text = Form().ComboBoxCommIndex->lineEdit();
    Type(text, "COM9");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(Form().ComboBoxCommIndex->count(), 2) << "a typed text never becomes an item";
    Click(Form().ButtonOpenRS232);
    EXPECT_EQ(Boxes(),
              std::vector<MessageBoxContent>{ErrorReport("List index out of bounds (-1)")});
    EXPECT_TRUE(ChannelCalls().empty());
    EXPECT_EQ(ControlsNow(), CLOSED);

    // Typing an existing item's text, without pressing Return, is enough for the toggle to open
    // that item's channel.
    Type(text, "COM5");
    Click(Form().ButtonOpenRS232);
    EXPECT_EQ(ChannelCalls(), std::vector<std::string>{"open 5 -> 1"});
    EXPECT_EQ(CommIndex, 5);
}

TEST_F(ConnectionTest, FileExitWithThePortOpenClosesItOnceAndEndsTheWindow) {
    AddDevice(3);
    StartUp();
    OpenPort();
    Form().Exit1->trigger();
    // Exactly one close, made by the window on exit.
    EXPECT_EQ(ChannelCalls(), std::vector<std::string>{"close 3"});
    EXPECT_FALSE(Form().isVisible());
    EXPECT_FALSE(RS232Opened);
    EXPECT_EQ(Form().ButtonOpenRS232->text(), OPEN_CAPTION);
    EXPECT_FALSE(Form().ButtonReadParameter->isEnabled());
    EXPECT_FALSE(Form().ButtonWriteParameter->isEnabled());
    // Released: anyone can open it now.
    EXPECT_EQ(VCI_OpenDevice(3), 1);
    VCI_CloseDevice(3);
}

TEST_F(ConnectionTest, ClosingTheWindowWithThePortOpenClosesItOnce) {
    AddDevice(3);
    StartUp();
    OpenPort();
    Form().close();
    EXPECT_EQ(ChannelCalls(), std::vector<std::string>{"close 3"});
    EXPECT_FALSE(Form().isVisible());
    EXPECT_FALSE(RS232Opened);
}

TEST_F(ConnectionTest, ClosingTheWindowWithThePortClosedClosesNothing) {
    AddDevice(3);
    StartUp();
    ChannelCalls().clear();
    Form().Exit1->trigger();
    EXPECT_FALSE(Form().isVisible());
    // Exiting with the port closed makes no channel call at all.
    EXPECT_TRUE(ChannelCalls().empty());
}

}  // namespace
}  // namespace veltrix::test
