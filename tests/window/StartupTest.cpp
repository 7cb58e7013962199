// The last-resort guard of start-up: whatever leaves the steps is reported, and the exit code
// is 0 all the same.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/Exception.h"
#include "platform/ExceptionReport.h"
#include "tests/support/RecordedBoxes.h"
#include "window/Startup.h"

namespace veltrix::test {
namespace {

using platform::MessageBoxContent;
using platform::MessageBoxIcon;

// The expected boxes as one whole vector: a single error box whose text is the message and whose
// caption is the application's title, so a second box or a wrong icon also fails the comparison.
std::vector<MessageBoxContent> ErrorBox(const std::string& message) {
    return {{MessageBoxIcon::Error, message, platform::ApplicationTitle()}};
}

TEST(StartupGuardTest, StepsThatSucceedEndWithExitCodeZeroAndNoBox) {
    RecordedBoxes boxes;
    bool ran = false;
    EXPECT_EQ(window::RunGuarded([&] { ran = true; }), 0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(StartupGuardTest, ExceptionIsReportedWithItsMessageAndTheExitCodeIsZero) {
    RecordedBoxes boxes;
    // A thrown exception's own message becomes the box's text, word for word.
    EXPECT_EQ(window::RunGuarded([] { throw platform::EConvertError("start-up failed"); }), 0);
    EXPECT_EQ(boxes.Shown(), ErrorBox("start-up failed"));
}

TEST(StartupGuardTest, ThrownObjectThatIsNoExceptionGivesAnEmptyErrorBoxAndExitCodeZero) {
    RecordedBoxes boxes;
    // An int carries no message, so the box's text is empty, yet the throw still ends inside
    // RunGuarded.
    EXPECT_EQ(window::RunGuarded([] { throw 7; }), 0);
    EXPECT_EQ(boxes.Shown(), ErrorBox(""));
    // Index 0 exists because the comparison before found exactly one box; a literal caption checks
    // that the title this test program gets is not empty.
    EXPECT_EQ(boxes.Shown()[0].caption, "window_tests");
}

}  // namespace
}  // namespace veltrix::test
