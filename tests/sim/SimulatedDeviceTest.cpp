// The simulated device on its pseudo-terminal, seen through the channel layer: pacing, pieces
// of requests, unasked bytes, and its link.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "channel/vci.h"
#include "protocol/Requests.h"
#include "sim/SimulatedDevice.h"
#include "tests/sim/ParsedItemPrinting.h"
#include "tests/support/DeviceIo.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::sim {
namespace {

using namespace protocol;
using namespace std::chrono_literals;
using test::TakeReceived;
using test::WaitUntilReceived;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Used both as the device's COM number and as the channel the channel layer opens, so the two meet
// on COM4.
constexpr int32_t kChannel = 4;

Bytes BytesOf(const ParameterImage& image) {
    return {image.Data(), image.Data() + PARAMETER_IMAGE_SIZE};
}

// A failed ASSERT here leaves only Send; the calling test goes on.
void Send(const Bytes& bytes) {
    ASSERT_EQ(_VCI_WriteDevice(kChannel, bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
}

class SimulatedDeviceTest : public ::testing::Test {
  protected:
    // The device is built first, making its link, and only then opened through the channel layer.
    void StartDevice(bool paced) {
        device_.emplace(SimulatedDevice::Options{
            .comNumber = kChannel, .portDir = ports_.Path(), .paced = paced});
        ASSERT_EQ(VCI_OpenDevice(kChannel), 1);
    }
    // Closes the channel before the fixture's members, the device among them, are destroyed.
    void TearDown() override { VCI_CloseDevice(kChannel); }

    test::PortDirectory ports_;
    // Optional so a test can destroy the device midway with reset.
    std::optional<SimulatedDevice> device_;
};

TEST_F(SimulatedDeviceTest, PacedReplyEndsNoSoonerThanRequestAndReplyCrossTheLine) {
    StartDevice(true);
    const auto request = MakeReadRequest(0);
    const auto sent = Clock::now();
    Send({request.begin(), request.end()});
    ASSERT_TRUE(WaitUntilReceived(kChannel, PARAMETER_IMAGE_SIZE));
    const auto took = Clock::now() - sent;
    // A paced exchange lasts at least one BYTE_TIME for each byte of the request and of the image.
    EXPECT_GE(took, DeviceLine::BYTE_TIME * (READ_REQUEST_SIZE + PARAMETER_IMAGE_SIZE));
    EXPECT_EQ(TakeReceived(kChannel), BytesOf(FactoryImage()));
}

TEST_F(SimulatedDeviceTest, RequestInPiecesWithPausesIsAnswered) {
    StartDevice(false);
    // A read request sent in three pieces with 20 ms pauses is still put together and answered.
    Send({0xCC});
    std::this_thread::sleep_for(20ms);
    Send({0xDD, 0x00});
    std::this_thread::sleep_for(20ms);
    Send({0x00});
    ASSERT_TRUE(WaitUntilReceived(kChannel, PARAMETER_IMAGE_SIZE));
    EXPECT_EQ(TakeReceived(kChannel), BytesOf(FactoryImage()));
}

TEST_F(SimulatedDeviceTest, UnfinishedRequestIsGivenUpOnceTheLineIsQuiet) {
    StartDevice(false);
    const auto write = MakeWriteRequest(0, FactoryImage());
    Send({write.begin(), write.begin() + 13});
    // Three FRAME_GAPs of quiet make the device give up the 13 held bytes, so the read that
    // follows is parsed on its own.
    std::this_thread::sleep_for(SimulatedDevice::FRAME_GAP * 3);
    const auto read = MakeReadRequest(0);
    Send({read.begin(), read.end()});
    ASSERT_TRUE(WaitUntilReceived(kChannel, PARAMETER_IMAGE_SIZE));
    EXPECT_EQ(TakeReceived(kChannel), BytesOf(FactoryImage()));
    // Received lists what the device's parser made of the line, the abandoned bytes first.
    EXPECT_EQ(device_->Received(),
              (std::vector<ParsedItem>{IgnoredBytes{13}, ReadRequest{0, READ_REQUEST_FILLER}}));
}

TEST_F(SimulatedDeviceTest, SendsBytesOfItsOwnUnasked) {
    StartDevice(true);
    const Bytes chatter = {0x01, 0xCC, 0xDD, 0xFF};
    device_->SendOfItsOwn(chatter);
    ASSERT_TRUE(WaitUntilReceived(kChannel, 4));
    EXPECT_EQ(TakeReceived(kChannel), chatter);
}

TEST_F(SimulatedDeviceTest, StopsInTheMiddleOfALateReplyAndRemovesItsLink) {
    StartDevice(false);
    // A 600000 ms delay keeps the reply pending for the rest of the test.
    device_->SetFaults({.lateMs = 600000});
    const auto read = MakeReadRequest(0);
    Send({read.begin(), read.end()});
    // Waits until the request has been parsed, so the device is inside its late reply when
    // destroyed.
    while (device_->Received().empty()) {
        std::this_thread::sleep_for(1ms);
    }
    const std::string link = device_->LinkPath();
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    // Destroying the device must not wait out the delay, and must remove its link.
    device_.reset();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST_F(SimulatedDeviceTest, RefusesAPortThatIsTakenOrNoPortDirectory) {
    StartDevice(false);
    EXPECT_THROW(SimulatedDevice({.comNumber = kChannel, .portDir = ports_.Path()}),
                 std::runtime_error);
    const std::string saved = ports_.Path();
    ::unsetenv("VELTRIX_PORT_DIR");
    // With no portDir and VELTRIX_PORT_DIR unset there is nowhere to make a link, so construction
    // throws; the variable is restored from the port directory right after.
    EXPECT_THROW(SimulatedDevice({.comNumber = 5}), std::runtime_error);
    ::setenv("VELTRIX_PORT_DIR", saved.c_str(), 1);
    // Neither refused construction touches the first device's link.
    EXPECT_TRUE(std::filesystem::is_symlink(device_->LinkPath()));
}

}  // namespace
}  // namespace veltrix::sim
