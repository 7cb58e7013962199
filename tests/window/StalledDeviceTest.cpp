// A device that stopped reading: the write button's request cannot go out, the window says the
// write failed, and the program carries on instead of hanging in the write.
#include <QTimer>

#include "tests/support/DeviceIo.h"
#include "tests/window/ConnectFixture.h"

namespace veltrix::test {
namespace {

using StalledDeviceTest = ConnectFixture;

TEST_F(StalledDeviceTest, WriteToADeviceThatStoppedReadingFailsAndTheWindowCarriesOn) {
    const sim::PseudoTerminal& device = ports_.AddPort(3);
    StartUp();
    OpenPort();
    FillLineTowardDevice(device);

    Click(Form().ButtonWriteParameter);

    EXPECT_EQ(Boxes(), std::vector{Warning("Write device parameter fail!", "Waring")});
    EXPECT_TRUE(Form().ButtonWriteParameter->isEnabled());
    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired; }, 2000)) << "the event loop must run";
}

}  // namespace
}  // namespace veltrix::test
