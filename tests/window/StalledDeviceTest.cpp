// A device that stopped reading: the write button's request cannot go out, the window says the
// write failed, and the program carries on instead of hanging in the write.
#include <fcntl.h>
#include <unistd.h>

#include <QTimer>

#include "protocol/Transactions.h"
#include "tests/window/ConnectFixture.h"

namespace veltrix::test {
namespace {

// Fills the line toward the device until the pty takes no more, as bytes pile up in front of a
// device that stopped reading.
void FillLineTowardTheDevice(const std::string& portPath) {
    const int fd = ::open(portPath.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0) << portPath;
    const std::vector<uint8_t> filler(4096, 0xEE);
    while (::write(fd, filler.data(), filler.size()) > 0) {
    }
    ::close(fd);
}

using StalledDeviceTest = ConnectFixture;

TEST_F(StalledDeviceTest, WriteToADeviceThatStoppedReadingFailsAndTheWindowCarriesOn) {
    const sim::PseudoTerminal& device = ports_.AddPort(3);
    StartUp();
    OpenPort();
    FillLineTowardTheDevice(device.PortPath());

    Click(Form().ButtonWriteParameter);

    EXPECT_EQ(Boxes(), std::vector{Warning(protocol::WRITE_FAIL_TEXT, protocol::WARING_CAPTION)});
    EXPECT_TRUE(Form().ButtonWriteParameter->isEnabled());
    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired; }, 2000)) << "the event loop must run";
}

}  // namespace
}  // namespace veltrix::test
