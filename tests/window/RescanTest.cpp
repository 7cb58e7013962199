// The rescan button beside the port list: the same scan as start-up, the selected port kept
// while it is there, and nothing to rescan while a port is open.
#include <QPushButton>

#include "tests/window/ConnectFixture.h"

namespace veltrix::test {
namespace {

using Items = std::vector<std::pair<QString, int>>;

// Its two helpers let each step check only what one rescan did and which port the list then shows.
class RescanTest : public ConnectFixture {
  protected:
    // Clearing first matters: the calls of start-up or of an open would otherwise sit in front of
    // the rescan's own, and a comparison with ScanOf would fail.
    void Rescan() {
        ChannelCalls().clear();
        Click(Form().ButtonRescanRS232);
    }
    QString Selected() { return Form().ComboBoxCommIndex->currentText(); }
};

TEST_F(RescanTest, AWindowThatStartedWithoutAPortFindsOneAddedLater) {
    StartUp();
    EXPECT_TRUE(Form().ButtonRescanRS232->isEnabled());
    AddDevice(5);
    Rescan();
    // Once the earlier calls are cleared, a rescan with device 5 present must make exactly the
    // calls that start-up makes for that device.
    EXPECT_EQ(ChannelCalls(), ScanOf({5})) << "the scan of start-up";
    EXPECT_EQ(PortItems(), (Items{{"COM5", 5}}));
    EXPECT_EQ(Selected(), "COM5");
    EXPECT_TRUE(Form().ButtonOpenRS232->isEnabled());
    OpenPort();
    EXPECT_EQ(CommIndex, 5);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RescanTest, TheSelectedPortStaysSelectedWhileItIsThere) {
    AddDevice(3);
    AddDevice(5);
    StartUp();
    PickItem(Form().ComboBoxCommIndex, 1);
    // Steps run in order on the same window, each building on the devices the step before left.
    // The selection stays on COM5 while COM5 is listed, and moves to what remains once it goes.
    // With no port, the list shows its message and the open button is off. Read Parameter stays
    // off throughout, because no port is opened here.
    const struct {
        const char* name;
        std::vector<int> added;
        std::vector<int> removed;
        Items items;
        QString selected;
        bool toggle;
    } steps[] = {
        {"one port goes, another comes", {7}, {3}, {{"COM5", 5}, {"COM7", 7}}, "COM5", true},
        {"the selected port goes", {}, {5}, {{"COM7", 7}}, "COM7", true},
        {"every port goes", {}, {7}, {}, "No RS232 port find !", false},
        {"a port comes back", {3}, {}, {{"COM3", 3}}, "COM3", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        for (const int com : step.added) {
            AddDevice(com);
        }
        for (const int com : step.removed) {
            // Removed straight from devices_; the window learns of it only at the next rescan.
            devices_.erase(com);
        }
        Rescan();
        EXPECT_EQ(PortItems(), step.items);
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(Form().ButtonOpenRS232->isEnabled(), step.toggle);
        EXPECT_FALSE(Form().ButtonReadParameter->isEnabled());
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RescanTest, RescanIsOffWhileAPortIsOpenSoTheListAndTheOpenPortAgree) {
    AddDevice(3);
    StartUp();
    OpenPort();
    EXPECT_FALSE(Form().ButtonRescanRS232->isEnabled());
    AddDevice(5);
    // Calling the handler directly gets past the disabled button. No channel calls and an
    // unchanged list show that the handler itself refuses while a port is open, so COM5 stays
    // unseen.
    Form().ButtonRescanRS232Click(nullptr);
    EXPECT_TRUE(ChannelCalls().empty()) << "not even when the handler is run directly";
    EXPECT_EQ(PortItems(), (Items{{"COM3", 3}}));

    // A second click on the open button, with a port open, turns rescan back on, so the port is
    // closed. The rescan after it finds COM5 and keeps COM3 selected.
    Click(Form().ButtonOpenRS232);
    EXPECT_TRUE(Form().ButtonRescanRS232->isEnabled());
    Rescan();
    EXPECT_EQ(PortItems(), (Items{{"COM3", 3}, {"COM5", 5}}));
    EXPECT_EQ(Selected(), "COM3");
}

// Which adapter is which: each item says where its port leads (a pty has nothing more to say).
TEST_F(RescanTest, EachPortsTooltipSaysWhatItLeadsTo) {
    AddDevice(3);
    StartUp();
    AddDevice(5);
    Rescan();
    for (const int com : {3, 5}) {
        const int index = Form().ComboBoxCommIndex->findData(com);
        // ASSERT rather than EXPECT: with index -1, the tooltip read below would not belong to any
        // port.
        ASSERT_GE(index, 0);
        // Three lines per item: the port name, its entry under the ports directory, and the path
        // of the device behind it.
        const std::string expected = "COM" + std::to_string(com) + "\nEntry: " + ports_.Path() +
                                     "/COM" + std::to_string(com) +
                                     "\nDevice: " + Device(com).PortPath();
        EXPECT_EQ(Form().ComboBoxCommIndex->itemData(index, Qt::ToolTipRole).toString(),
                  QString::fromStdString(expected));
    }
}

}  // namespace
}  // namespace veltrix::test
