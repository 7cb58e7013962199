// Both transactions through the real channel layer, over a pseudo-terminal, against the
// simulated device and its faults.
#include "protocol/Requests.h"
#include "tests/protocol/TransactionFixture.h"
#include "tests/support/DeviceIo.h"

namespace veltrix::protocol {
namespace {

using namespace std::chrono_literals;
using sim::Faults;
using sim::ParsedItem;
using sim::ReadRequest;
using sim::WriteRequest;
using TransactionTest = TransactionFixture;

// With the device paced, the only calls are one reply wait, and from its start to its end at least
// READ_WAIT_MS passes.
TEST_F(TransactionTest, GoodReadTakesTheImageWhileTheCallerKnowsItIsBusy) {
    StartDevice({}, true);
    ParameterImage image;
    const ReadOutcome read = ReadDeviceParameter(view_, 0, image);
    ASSERT_TRUE(read.Succeeded());
    EXPECT_EQ(read.bytesReceived, PARAMETER_IMAGE_SIZE);
    EXPECT_EQ(image, device_->Image());
    EXPECT_EQ(image, sim::FactoryImage());
    ASSERT_EQ(view_.Calls(), kWaitForReply);
    EXPECT_GE(view_.Between(0, 1), std::chrono::milliseconds(READ_WAIT_MS));
    // The device got exactly one read request, for page 0 with the read filler.
    EXPECT_EQ(device_->Received(), std::vector<ParsedItem>{(ReadRequest{0, READ_REQUEST_FILLER})});
}

// Page 200 for the read, page 7 for the write; the write's read-back carries page 7 as well.
TEST_F(TransactionTest, PageIndexTravelsAsTheThirdByteOfEveryRequest) {
    StartDevice();
    ParameterImage image;
    EXPECT_TRUE(ReadDeviceParameter(view_, 200, image).Succeeded());
    ParameterImage written = SettingsToWrite();
    EXPECT_TRUE(WriteDeviceParameter(view_, 7, written).Succeeded());
    EXPECT_EQ(device_->Received(), (std::vector<ParsedItem>{ReadRequest{200, READ_REQUEST_FILLER},
                                                            WriteRequest{7, written},
                                                            ReadRequest{7, READ_REQUEST_FILLER}}));
}

TEST_F(TransactionTest, LateReplyFailsTheReadAndTheBytesThatArrivedAreLost) {
    StartDevice({.lateMs = 1500, .lateFromByte = 100});
    ParameterImage image;
    // A nonzero byte in the image beforehand, so the all-zero check below shows the failed read
    // cleared it.
    image[50] = 0x55;
    const ReadOutcome read = ReadDeviceParameter(view_, 0, image);
    EXPECT_EQ(read.result, ReadResult::ShortReply);
    EXPECT_EQ(read.bytesReceived, 100u);
    EXPECT_EQ(image, ParameterImage{}) << "a failed read leaves an all-zero image";
    EXPECT_EQ(VCI_GetReceiveNum(kChannel, 0), 0u) << "the 100 bytes in time were taken";
    EXPECT_EQ(view_.Calls(), kWaitForReply);

    // The rest turns up later and must not spoil the next read.
    ASSERT_TRUE(test::WaitUntilReceived(kChannel, PARAMETER_IMAGE_SIZE - 100));
    // Faults are cleared only once the late 140 bytes are in the channel; the next read must
    // discard them, or its image would start with stale bytes.
    device_->SetFaults({});
    EXPECT_TRUE(ReadDeviceParameter(view_, 0, image).Succeeded());
    EXPECT_EQ(image, device_->Image());
}

// The device sends 270 bytes: the read keeps the first 240 and leaves 30 in the channel.
TEST_F(TransactionTest, LongerReplyGivesTheFirst240BytesAndLeavesTheRest) {
    StartDevice({.extraBytes = 30});
    ParameterImage image;
    EXPECT_TRUE(ReadDeviceParameter(view_, 0, image).Succeeded());
    EXPECT_EQ(image, device_->Image());
    EXPECT_EQ(VCI_GetReceiveNum(kChannel, 0), 30u);
}

TEST_F(TransactionTest, StrayBytesBeforeTheRequestNeverReachTheImage) {
    StartDevice();
    // The most misleading noise there is: a whole image with a right checksum.
    ParameterImage other = SettingsToWrite();
    // With its checksum set, the unasked image would pass the checksum check on its own, so only
    // its arrival before the request can keep it out.
    other.Set(field::Checksum, ParameterChecksum(other.Data(), PARAMETER_IMAGE_SIZE));
    device_->SendOfItsOwn({other.Data(), PARAMETER_IMAGE_SIZE});
    // All 240 bytes are in before the read starts; the read still returns the device's own image.
    ASSERT_TRUE(test::WaitUntilReceived(kChannel, PARAMETER_IMAGE_SIZE));

    ParameterImage image;
    EXPECT_TRUE(ReadDeviceParameter(view_, 0, image).Succeeded());
    EXPECT_EQ(image, device_->Image());
}

TEST_F(TransactionTest, ShortReplyWrongChecksumOrNoiseAheadOfTheReplyFailTheRead) {
    struct Case {
        const char* name;
        Faults fault;
        ReadOutcome expected;
    };
    const Case cases[] = {
        {"one byte short",
         {.shortLength = PARAMETER_IMAGE_SIZE - 1},
         {ReadResult::ShortReply, PARAMETER_IMAGE_SIZE - 1}},
        {"wrong checksum", {.wrongChecksum = true}, {ReadResult::BadChecksum, 240}},
        {"noise ahead of the reply", {.strayBytes = 5}, {ReadResult::BadChecksum, 240}},
    };
    StartDevice();
    for (const Case& each : cases) {
        device_->SetFaults(each.fault);
        ParameterImage image;
        const ReadOutcome read = ReadDeviceParameter(view_, 0, image);
        EXPECT_EQ(read.result, each.expected.result) << each.name;
        EXPECT_EQ(read.bytesReceived, each.expected.bytesReceived) << each.name;
    }
}

// Channel kChannel + 1 is never opened, so each request fails to go out and no wait is started.
TEST_F(TransactionTest, RequestsThatCannotBeSentFailAtOnce) {
    StartDevice();
    test::RecordingView closedChannel(kChannel + 1);
    ParameterImage image = SettingsToWrite();
    EXPECT_EQ(ReadDeviceParameter(closedChannel, 0, image).result, ReadResult::RequestNotSent);
    // Even on this path the image comes back all zero, though it held settings before.
    EXPECT_EQ(image, ParameterImage{});
    EXPECT_TRUE(closedChannel.Calls().empty()) << "no wait";

    image = SettingsToWrite();
    EXPECT_EQ(WriteDeviceParameter(closedChannel, 0, image).result, WriteResult::RequestNotSent);
    EXPECT_TRUE(closedChannel.Calls().empty()) << "no wait";
    // The write sets the image's checksum before trying to send, so the caller's image carries a
    // valid one though nothing left.
    EXPECT_TRUE(CheckParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE));
    EXPECT_TRUE(device_->Received().empty());
}

TEST_F(TransactionTest, WriteVerifiesAgainstADeviceWithItsOwnIdentityThatAnswersWrites) {
    // The device answers the write itself and changes its identity fields after storing.
    StartDevice({.answerWrites = true, .newInfoAfterWrite = true});
    const ParameterImage before = device_->Image();
    ParameterImage image = SettingsToWrite();
    const auto echo = MakeWriteRequest(0, image);
    // The device's answer to the write does not pass the checksum as a whole image, so it cannot
    // be taken for the read-back.
    ASSERT_FALSE(CheckParameterChecksum(echo.data(), PARAMETER_IMAGE_SIZE))
        << "the device's answer alone would not pass for a reply";

    const WriteOutcome write = WriteDeviceParameter(view_, 0, image);
    EXPECT_TRUE(write.Succeeded());
    EXPECT_EQ(write.readBackImage, device_->Image());
    EXPECT_EQ(view_.Calls(), kWaitForStoring + kWaitForReply);
    EXPECT_GE(view_.Between(0, 1), std::chrono::milliseconds(WRITE_WAIT_MS));
    EXPECT_EQ(image[0], ParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE))
        << "the caller's image carries the checksum that was sent";

    const ParameterImage stored = device_->Image();
    // Only bytes from VERIFY_OFFSET on are compared; the checks below show the stored bytes before
    // it (checksum, firmware version, vendor ID) differ from those sent.
    EXPECT_TRUE(std::equal(image.Data() + VERIFY_OFFSET, image.Data() + PARAMETER_IMAGE_SIZE,
                           stored.Data() + VERIFY_OFFSET));
    EXPECT_NE(stored[0], image[0]) << "the device's checksum differs from the one sent";
    EXPECT_NE(stored.Get(field::FirmwareVersion), before.Get(field::FirmwareVersion));
    EXPECT_NE(stored.Get(field::VendorID), image.Get(field::VendorID));
}

class OneDifferingByteTest : public TransactionTest,
                             public ::testing::WithParamInterface<size_t> {};

TEST_P(OneDifferingByteTest, FailsTheWriteAndNamesTheByte) {
    // The device stores the written image with the byte at this offset altered.
    StartDevice({.alterOffset = GetParam()});
    ParameterImage image = SettingsToWrite();
    const WriteOutcome write = WriteDeviceParameter(view_, 0, image);
    EXPECT_EQ(write.result, WriteResult::ReadBackDiffers);
    // The outcome names the byte that differs, here the only one.
    EXPECT_EQ(write.firstDifference, GetParam());
    EXPECT_EQ(view_.Calls(), kWaitForStoring + kWaitForReply);
    EXPECT_NE(device_->Image()[GetParam()], image[GetParam()]);
}

// Offsets VERIFY_OFFSET, 130 and 239: the first compared byte, one in the middle and the last.
INSTANTIATE_TEST_SUITE_P(FirstMiddleAndLastComparedByte, OneDifferingByteTest,
                         ::testing::Values(VERIFY_OFFSET, 130, PARAMETER_IMAGE_SIZE - 1));

// The read-back's bad checksum surfaces as ReadBackFailed, with the read's own result kept in
// readBack.
TEST_F(TransactionTest, WriteWhoseReadBackFailsSaysWhyTheReadFailed) {
    StartDevice({.wrongChecksum = true});
    ParameterImage image = SettingsToWrite();
    const WriteOutcome write = WriteDeviceParameter(view_, 0, image);
    EXPECT_EQ(write.result, WriteResult::ReadBackFailed);
    EXPECT_EQ(write.readBack.result, ReadResult::BadChecksum);
    EXPECT_EQ(view_.Calls(), kWaitForStoring + kWaitForReply);
}

}  // namespace
}  // namespace veltrix::protocol
