// The read that finishes once its reply is in takes exactly what the full wait takes, and the
// caller sees every request and reply on the line.
#include "protocol/Requests.h"
#include "tests/protocol/TransactionFixture.h"
#include "tests/support/DeviceIo.h"

namespace veltrix::protocol {
namespace {

using sim::Faults;
using Bytes = std::vector<uint8_t>;

// Also keeps the bytes of the line that the transactions show.
class TracingView : public test::RecordingView {
  public:
    using RecordingView::RecordingView;
    // Copies each shown request into bytes the view owns, so the record does not depend on the
    // buffer the span points into once the call returns.
    void RequestSent(std::span<const uint8_t> request) override {
        requests.emplace_back(request.begin(), request.end());
    }
    void ReplyTaken(std::span<const uint8_t> reply) override {
        replies.emplace_back(reply.begin(), reply.end());
    }
    // Kept in the order the transactions show them; the tracing test expects the read, the write
    // and the write's read-back in that order.
    std::vector<Bytes> requests;
    std::vector<Bytes> replies;
};

class ReplyWaitTest : public TransactionFixture {
  protected:
    // A second view on the same channel, beside the fixture's view_, for the tests that want the
    // bytes on the line and not only the calls.
    TracingView tracing_{kChannel};
};

TEST_F(ReplyWaitTest, ReadUntilCompleteFailsAndSucceedsExactlyAsTheFullWaitDoes) {
    struct Case {
        const char* name;
        Faults fault;
        ReadOutcome expected;
        // Bytes expected still unread in the channel after the read: with 30 extra bytes the read
        // takes 240 of 270 and leaves 30; with 5 stray bytes ahead it takes the noise plus 235
        // reply bytes, fails the checksum and leaves the last 5.
        uint32_t leftInRing;
    };
    const Case cases[] = {
        {"faultless", {}, {ReadResult::Succeeded, 240}, 0},
        {"longer reply", {.extraBytes = 30}, {ReadResult::Succeeded, 240}, 30},
        {"one byte short", {.shortLength = 239}, {ReadResult::ShortReply, 239}, 0},
        {"wrong checksum", {.wrongChecksum = true}, {ReadResult::BadChecksum, 240}, 0},
        {"noise ahead of the reply", {.strayBytes = 5}, {ReadResult::BadChecksum, 240}, 5},
        {"late after byte 100",
         {.lateMs = 1000, .lateFromByte = 100},
         {ReadResult::ShortReply, 100},
         0},
    };
    StartDevice({}, true);
    for (const Case& each : cases) {
        device_->SetFaults(each.fault);
        ParameterImage image;
        // Page index 0, with the read ending as soon as its reply is in rather than after the full
        // wait.
        const ReadOutcome read = ReadDeviceParameter(view_, 0, image, ReplyWait::UntilComplete);
        EXPECT_EQ(read.result, each.expected.result) << each.name;
        EXPECT_EQ(read.bytesReceived, each.expected.bytesReceived) << each.name;
        if (read.Succeeded()) {
            EXPECT_EQ(image, device_->Image()) << each.name;
        }
        // What the device sends after the taken bytes stays for the next read to discard.
        test::WaitUntilReceived(kChannel, each.leftInRing);
        // The wait above is not asserted, so a tail that never arrives shows up here as a wrong
        // count.
        EXPECT_EQ(VCI_GetReceiveNum(kChannel, 0), each.leftInRing) << each.name;
        // Only the late case gets here: its other 140 bytes (240 − 100) must still arrive, which
        // shows the short result came from the read ending, not from the device stopping at byte
        // 100.
        if (each.fault.lateMs > 0) {
            ASSERT_TRUE(test::WaitUntilReceived(kChannel, PARAMETER_IMAGE_SIZE - 100));
        }
    }
}

// Index 0 is "busy: storing" and index 1 its "idle", so the device's storing time lasts at least
// WRITE_WAIT_MS even when the reply wait may end early.
TEST_F(ReplyWaitTest, WriteVerifiesWithTheEarlyReadBack) {
    StartDevice({}, true);
    ParameterImage written = SettingsToWrite();
    const WriteOutcome outcome = WriteDeviceParameter(view_, 0, written, ReplyWait::UntilComplete);
    EXPECT_TRUE(outcome.Succeeded());
    EXPECT_EQ(view_.Calls(), kWaitForStoring + kWaitForReply);
    EXPECT_GE(view_.Between(0, 1), std::chrono::milliseconds(WRITE_WAIT_MS));
}

TEST_F(ReplyWaitTest, TheCallerSeesEveryRequestSentAndEveryReplyTaken) {
    // The device answers with only 10 bytes, so the read fails short; faults are cleared before
    // the write.
    StartDevice({.shortLength = 10});
    ParameterImage image;
    EXPECT_FALSE(ReadDeviceParameter(tracing_, 0, image).Succeeded());
    device_->SetFaults({});
    ParameterImage written = SettingsToWrite();
    EXPECT_TRUE(WriteDeviceParameter(tracing_, 3, written).Succeeded());

    // Expected bytes are built with the same request makers; the write's read-back asks for page
    // 3, the write's own page.
    const auto read = MakeReadRequest(0);
    const auto readBack = MakeReadRequest(3);
    const auto write = MakeWriteRequest(3, written);
    EXPECT_EQ(tracing_.requests, (std::vector<Bytes>{Bytes(read.begin(), read.end()),
                                                     Bytes(write.begin(), write.end()),
                                                     Bytes(readBack.begin(), readBack.end())}));
    const ParameterImage stored = device_->Image();
    const Bytes whole(stored.Data(), stored.Data() + PARAMETER_IMAGE_SIZE);
    // Two replies: the short read's 10 bytes and the read-back's whole image; the write itself
    // adds none.
    ASSERT_EQ(tracing_.replies.size(), 2u);
    EXPECT_EQ(tracing_.replies[0].size(), 10u) << "a short reply is shown as it came";
    EXPECT_EQ(tracing_.replies[1], whole);
}

// Channel kChannel + 1 is never opened, so the request cannot go out and neither list gets an
// entry.
TEST_F(ReplyWaitTest, ARequestThatWasNotSentIsNotShown) {
    StartDevice();
    TracingView closedChannel(kChannel + 1);
    ParameterImage image;
    EXPECT_FALSE(
        ReadDeviceParameter(closedChannel, 0, image, ReplyWait::UntilComplete).Succeeded());
    EXPECT_TRUE(closedChannel.requests.empty());
    EXPECT_TRUE(closedChannel.replies.empty());
}

}  // namespace
}  // namespace veltrix::protocol
