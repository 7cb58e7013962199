// Whatever a handler throws is reported in one error box and goes no further.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/ExceptionReport.h"
#include "platform/HandlerConnection.h"
#include "platform/MessageBox.h"
#include "tests/support/RecordedBoxes.h"

namespace platform {
namespace {

using veltrix::test::RecordedBoxes;

// The box RunHandler shows for any failure: the error icon, the thrown object's message and the
// application's title as caption.
MessageBoxContent ErrorBox(const std::string& message) {
    return {MessageBoxIcon::Error, message, ApplicationTitle()};
}

TEST(RunHandlerTest, ReportsEachKindOfThrownObjectAndCarriesOn) {
    RecordedBoxes boxes;
    RunHandler([] { throw EConvertError("'0x' is not a valid integer value"); });
    RunHandler([] { throw Exception("plain"); });
    RunHandler([] { throw std::out_of_range("index 5"); });
    RunHandler([] { throw 42; });
    RunHandler([] { throw std::string("not an exception"); });
    bool ran = false;
    RunHandler([&] { ran = true; });

    EXPECT_TRUE(ran);
    // Objects derived from the library's Exception or from std::exception give their message; an
    // int or a std::string carry none and give an empty text. Each failure shows one box and the
    // next handler still runs, so five throws give five boxes in throw order, and the last,
    // successful handler adds none.
    const std::vector<MessageBoxContent> expected = {
        ErrorBox("'0x' is not a valid integer value"),
        ErrorBox("plain"),
        ErrorBox("index 5"),
        ErrorBox(""),
        ErrorBox(""),
    };
    EXPECT_EQ(boxes.Shown(), expected);
}

TEST(MessageBoxTest, WarningBoxGoesThroughTheSinkWithWarningIcon) {
    RecordedBoxes boxes;
    // A warning keeps the caption it is given instead of taking the application title.
    WarningBox("Start ID must be smaller than End ID!", "Warning");
    const std::vector<MessageBoxContent> expected = {
        {MessageBoxIcon::Warning, "Start ID must be smaller than End ID!", "Warning"}};
    EXPECT_EQ(boxes.Shown(), expected);
}

TEST(MessageBoxTest, RecordersNestAndRestoreTheSinkTheyReplaced) {
    // Each recorder replaces the sink and restores the one it found when it is destroyed: the
    // inner one takes only "inner", and afterwards the outer one gets only "outer".
    RecordedBoxes outer;
    {
        RecordedBoxes inner;
        WarningBox("inner", "Waring");
        EXPECT_EQ(inner.Shown().size(), 1u);
    }
    WarningBox("outer", "Waring");
    ASSERT_EQ(outer.Shown().size(), 1u);
    EXPECT_EQ(outer.Shown()[0].text, "outer");
}

TEST(MessageBoxTest, WithoutAnApplicationObjectTheMessageGoesToStandardError) {
    // This binary creates no QCoreApplication; without one, the default sink prints the caption, a
    // colon, the text and a newline to standard error instead of opening a box.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    testing::internal::CaptureStderr();
    WarningBox("All the filter has been used!", "Waring");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Waring: All the filter has been used!\n");
}

// A form whose handler fails the way a conversion in a click handler does.
class FailingForm : public QObject {
  public:
    // Notes the sender, then throws, so the test can see both that the handler ran and that its
    // failure was reported.
    void Handler(QObject* sender) {
        senders.push_back(sender);
        throw EConvertError("'0xZ' is not a valid integer value");
    }
    std::vector<QObject*> senders;
};

TEST(ConnectHandlerTest, HandlerGetsTheSenderAndItsExceptionIsReportedNotPropagated) {
    RecordedBoxes boxes;
    QObject sender;
    FailingForm form;
    ConnectHandler(&sender, &QObject::objectNameChanged, &form, &FailingForm::Handler);

    // Two different names, so each call emits objectNameChanged once; the first exception stops
    // neither the second emission nor its report.
    sender.setObjectName("first");
    sender.setObjectName("second");

    EXPECT_EQ(form.senders, (std::vector<QObject*>{&sender, &sender}));
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1], ErrorBox("'0xZ' is not a valid integer value"));
}

}  // namespace
}  // namespace platform
