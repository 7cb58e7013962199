// A port whose device goes away while open (an adapter pulled out; here the device end of its
// pseudo-terminal closes): the window notices within a second without a click, closes the channel,
// says so once in the status bar and rescans; a transaction under way ends with its own texts
// first.
#include <QPushButton>
#include <QTimer>

#include <thread>

#include "tests/support/DeviceIo.h"
#include "tests/support/ProcessResources.h"
#include "tests/window/ConnectFixture.h"

namespace veltrix::test {
namespace {

using Clock = std::chrono::steady_clock;
using Items = std::vector<std::pair<QString, int>>;

constexpr char PORT_LOST[] = "RS232 port lost!";

class LostPortTest : public ConnectFixture {
  protected:
    // The device goes: its end of the line closes and its link in the port directory goes.
    void PullOut(int com) { devices_.at(com).reset(); }
    // The window says so within a second, with no event but its own.
    bool NoticedWithinASecond() {
        return QTest::qWaitFor([this] { return Status() == PORT_LOST; }, 1000);
    }
    void ExpectClosed() {
        EXPECT_FALSE(RS232Opened);
        EXPECT_EQ(Form().ButtonOpenRS232->text(), "打开串口");
        EXPECT_TRUE(Form().ComboBoxCommIndex->isEnabled());
        EXPECT_TRUE(Form().ButtonRescanRS232->isEnabled());
        EXPECT_FALSE(Form().ButtonReadParameter->isEnabled());
        EXPECT_FALSE(Form().ButtonWriteParameter->isEnabled());
        EXPECT_FALSE(Form().TimerPortWatch->isActive());
    }
};

TEST_F(LostPortTest, AnIdlePortThatGoesIsClosedSaidOnceAndTheListRescanned) {
    AddDevice(3);
    AddDevice(5);
    StartUp();
    OpenPort();
    PullOut(3);
    ASSERT_TRUE(NoticedWithinASecond());
    ExpectClosed();
    std::vector<std::string> calls{"close 3"};
    for (const std::string& call : ScanOf({5})) {
        calls.push_back(call);
    }
    EXPECT_EQ(ChannelCalls(), calls);
    EXPECT_EQ(PortItems(), (Items{{"COM5", 5}}));
    EXPECT_TRUE(Form().ButtonOpenRS232->isEnabled());

    // Afterwards it neither spins nor says more.
    const auto wallStart = Clock::now();
    const auto cpuStart = ProcessCpuTime();
    QTest::qWait(500);
    EXPECT_LT(ProcessCpuTime() - cpuStart, (Clock::now() - wallStart) / 2);
    EXPECT_EQ(ChannelCalls(), calls);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(LostPortTest, WithoutAnotherPortTheListSaysSoAndTheDeviceOpensAgainOnceBack) {
    AddDevice(3);
    StartUp();
    OpenPort();
    PullOut(3);
    ASSERT_TRUE(NoticedWithinASecond());
    ExpectClosed();
    EXPECT_EQ(Form().ComboBoxCommIndex->currentText(), "No RS232 port find !");
    EXPECT_FALSE(Form().ButtonOpenRS232->isEnabled());

    AddDevice(3);
    Click(Form().ButtonRescanRS232);
    OpenPort();
    Click(Form().ButtonReadParameter);
    EXPECT_EQ(Status(), "Read device parameter succeed!");
    EXPECT_TRUE(Boxes().empty());
}

// The device goes once it has the request; the transaction sleeps on the window's thread, so it
// ends with its own texts before the window looks at the port.
TEST_F(LostPortTest, ATransactionUnderWayEndsWithItsOwnTextsFirst) {
    const struct {
        const char* name;
        QPushButton* TFormCANConfig::*button;
        QString status;
        std::vector<MessageBoxContent> boxes;
    } cases[] = {
        {"read",
         &TFormCANConfig::ButtonReadParameter,
         "Read device parameter Fail!",
         {Warning("Read device parameter fail!", "Waring")}},
        {"write",
         &TFormCANConfig::ButtonWriteParameter,
         "",
         {Warning("Write device parameter fail!", "Waring")}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        AddDevice(3).SetFaults({.lateMs = 600000});
        forms_.reset();
        StartUp();
        OpenPort();
        boxes_.Forget();
        sim::SimulatedDevice& device = Device(3);
        std::thread puller([&] {
            const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
            while (device.Received().empty() && Clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            PullOut(3);
        });
        Click(Form().*each.button);
        puller.join();
        EXPECT_EQ(Status(), each.status);
        EXPECT_EQ(Boxes(), each.boxes);
        ASSERT_TRUE(NoticedWithinASecond());
        ExpectClosed();
        EXPECT_EQ(Boxes(), each.boxes) << "no further box";
    }
}

}  // namespace
}  // namespace veltrix::test
