// When the device's time to store a write begins, on a line whose write request takes a known
// time to leave the port: an in-process line holds that time still, a pseudo-terminal does not.
#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/Transactions.h"
#include "tests/protocol/InProcessLine.h"
#include "tests/protocol/RecordingView.h"
#include "tests/protocol/TransactionFixture.h"

namespace veltrix::protocol {
namespace {

using namespace std::chrono_literals;

constexpr auto kSendTime = 200ms;

// The line's calls and the view's in one record.
struct RecordedLine {
    test::InProcessLine line{{.channel = kChannel,
                              .sendTime = kSendTime,
                              .record = [this](const std::string& call) { view.Record(call); }}};
    test::RecordingView view{kChannel, line};

    size_t IndexOf(const std::string& call) const {
        const auto& calls = view.Calls();
        return static_cast<size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
    }
};

TEST(StoringTimeTest, TheDevicesTimeBeginsOnceTheRequestLeftThePortOnlyWhenAskedTo) {
    const Calls readBack = {"clear", "write 4 bytes", "busy: reply", "wait for 240 bytes",
                            "idle",  "take 240 bytes"};
    const struct {
        const char* name;
        StoringFrom storingFrom;
        Calls calls;
        const char* storingCountsFrom;
    } cases[] = {
        {"the command line's order", StoringFrom::RequestSent,
         Calls{"write 243 bytes", "last byte sent"} + kWaitForStoring + readBack, "last byte sent"},
        // The port took the request; its bytes may still be on their way meanwhile.
        {"the window's order", StoringFrom::RequestTaken,
         Calls{"write 243 bytes"} + kWaitForStoring + readBack, "write 243 bytes"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        RecordedLine subject;
        ASSERT_TRUE(subject.line.OpenDevice(kChannel));
        ParameterImage written = SettingsToWrite();
        const WriteOutcome outcome = WriteDeviceParameter(
            subject.view, 0, written, ReplyWait::UntilComplete, each.storingFrom);
        EXPECT_TRUE(outcome.Succeeded());
        EXPECT_EQ(subject.view.Calls(), Calls{"open 5 -> 1"} + each.calls);
        // The device gets its whole time after the request, and only then is it read back.
        EXPECT_GE(subject.view.Between(subject.IndexOf(each.storingCountsFrom),
                                       subject.IndexOf("write 4 bytes")),
                  std::chrono::milliseconds(WRITE_WAIT_MS));
    }
}

}  // namespace
}  // namespace veltrix::protocol
