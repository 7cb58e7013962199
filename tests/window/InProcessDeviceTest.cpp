// The window against a device on a line inside the test's process: it reaches its ports only
// through the channel layer it is made with, from the scan at start-up to the close, and sends a
// write's read-back without waiting for the request to leave the port.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include <string>
#include <utility>
#include <vector>

#include "tests/protocol/InProcessLine.h"
#include "tests/support/ChosenFiles.h"
#include "tests/support/FilesDirectory.h"
#include "tests/support/PortDirectory.h"
#include "tests/support/RecordedBoxes.h"
#include "tests/support/ShownDialogs.h"
#include "tests/support/UserActions.h"
#include "tests/window/ConnectFixture.h"
#include "tests/window/NamedControls.h"
#include "tests/window/StartedForms.h"
#include "window/PanelStatusBar.h"

namespace veltrix::test {
namespace {

using Calls = std::vector<std::string>;

constexpr int32_t kChannel = 7;

class InProcessDeviceTest : public ::testing::Test {
  protected:
    TFormCANConfig& Form() { return forms_.Form(); }
    QString Status() { return Form().StatusBar1->Panel(1)->text(); }
    // The line's calls since the last look.
    Calls TakeCalls() { return std::exchange(calls_, {}); }

    Calls calls_;
    InProcessLine line_{{.channel = kChannel,
                         .record = [this](const std::string& call) { calls_.push_back(call); }}};
    // Empty: the real layer, were it asked, would find no port.
    PortDirectory ports_;
    // Backups of writes go here.
    FilesDirectory files_;
    RecordedBoxes boxes_;
    ChosenFiles chosen_;
    ShownDialogs dialogs_;
    StartedForms forms_{line_};
};

TEST_F(InProcessDeviceTest, ScanToggleReadWriteAndCloseAllGoThroughTheWindowsLayer) {
    EXPECT_EQ(TakeCalls(), ScanOf({kChannel}));
    EXPECT_EQ(Form().ComboBoxCommIndex->currentText(), "COM7");

    Click(Form().ButtonOpenRS232);
    EXPECT_TRUE(RS232Opened);
    EXPECT_EQ(CommIndex, kChannel);
    EXPECT_EQ(TakeCalls(), Calls{"open 7 -> 1"});

    Click(Form().ButtonReadParameter);
    EXPECT_EQ(Status(), "Read device parameter succeed!");
    EXPECT_EQ(TakeCalls(), (Calls{"clear", "write 4 bytes", "take 240 bytes"}));
    auto* interval = Control<QLineEdit>(Form(), "EditUARTFrameInterVal");
    const auto held = line_.Device().Image().Get(protocol::field::UARTFrameInterval);
    EXPECT_EQ(interval->text(), QString::number(held));

    interval->setText(QString::number(held + 1));
    Click(Form().ButtonWriteParameter);
    EXPECT_EQ(Status(), "Write device parameter Succeed!");
    // The window's order: the device's time counts from when the port took the request.
    EXPECT_EQ(TakeCalls(), (Calls{"write 243 bytes", "clear", "write 4 bytes", "take 240 bytes"}));
    EXPECT_EQ(line_.Device().Image().Get(protocol::field::UARTFrameInterval), held + 1);

    Click(Form().ButtonOpenRS232);
    EXPECT_FALSE(RS232Opened);
    EXPECT_EQ(TakeCalls(), Calls{"close 7"});
    EXPECT_TRUE(boxes_.Shown().empty());
}

}  // namespace
}  // namespace veltrix::test
