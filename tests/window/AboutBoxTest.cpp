// The About box: its texts and layout, shown modally from the menu and closed by Enter or OK.
#include <QApplication>
#include <QFrame>
#include <QScreen>
#include <QTimer>

#include <functional>

#include "tests/window/FormFixture.h"

namespace veltrix::test {
namespace {

// Fixture whose helper opens the About box from the menu and acts on it while it is up.
class AboutBoxTest : public FormFixture {
  protected:
    // What the About box showed while it was up. If no About box became the modal widget, the
    // defaults stay, with `modal` false and a distance of -1, so the test's expectations fail
    // instead of reading a null box.
    struct Seen {
        bool modal = false;
        QString product;
        QString version;
        QString address;
        // Manhattan distance in pixels between the centre of the box's frame and the centre of its
        // screen's available area. For example, centres at (683, 384) and (682, 384) give 1.
        int distanceFromCentre = -1;
    };

    // Chooses About, Veltrix; once the box is up, notes what it shows and runs `close` on it.
    Seen ChooseAboutAndThen(const std::function<void(TAboutBox&)>& close) {
        Seen seen;
        // The zero-delay callback is queued before the menu action because the box is shown
        // modally. The callback runs from the box's own event loop while the box is up, and only
        // after that does the trigger return.
        QTimer::singleShot(0, [&] {
            // `activeModalWidget` gives null when nothing modal is up, and `dynamic_cast` gives
            // null for a modal widget of another type; in either case `seen` keeps its defaults.
            auto* box = dynamic_cast<TAboutBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            const QRect available = box->screen()->availableGeometry();
            // `modal` is true only if the modal widget is the same instance the form holds as
            // `AboutBox`, so a newly made box would fail it.
            seen = {box == AboutBox, box->ProductName->text(), box->Version->text(),
                    box->Label3->text(),
                    (box->frameGeometry().center() - available.center()).manhattanLength()};
            // Runs last, so every text is read while the box is still showing.
            close(*box);
        });
        Form().AboutCANConfig1->trigger();
        return seen;
    }
};

TEST_F(AboutBoxTest, HasItsCaptionPanelLabelsAndDefaultButton) {
    TAboutBox& box = About();
    // The box exists before it is chosen but stays hidden until then.
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.windowTitle(), "About");
    // Equal minimum and maximum sizes make the box a fixed 344 by 145.
    EXPECT_EQ(box.minimumSize(), QSize(344, 145));
    EXPECT_EQ(box.maximumSize(), QSize(344, 145));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(box.font(), Form().font());

    EXPECT_EQ(box.Panel1->geometry(), QRect(9, 16, 328, 89));
    EXPECT_EQ(box.Panel1->frameShape(), QFrame::Box);
    EXPECT_EQ(box.Panel1->frameShadow(), QFrame::Sunken);
    // Positions are relative to `Panel1`, since the loop also checks that each label's parent is
    // the panel.
    const struct {
        QLabel* label;
        QString text;
        QPoint position;
    } labels[] = {
        {box.ProductName, "VeltrixConifg V1.0  for the following product:", {56, 16}},
        {box.Version, "Veltrix-7A", {120, 40}},
        {box.Label3, "www.veltrix-devices.com", {104, 64}},
    };
    for (const auto& each : labels) {
        EXPECT_EQ(each.label->parentWidget(), box.Panel1);
        EXPECT_EQ(each.label->text(), each.text);
        EXPECT_EQ(each.label->pos(), each.position);
    }
    EXPECT_EQ(box.OKButton->text(), "OK");
    EXPECT_EQ(box.OKButton->geometry(), QRect(135, 116, 75, 25));
    // Being the default button is what lets Return close the box in the next test.
    EXPECT_TRUE(box.OKButton->isDefault());
}

TEST_F(AboutBoxTest, EnterClosesItAndChoosingAboutAgainShowsTheSameBoxWithTheSameTexts) {
    ShowPage(1);
    // Return goes to the box itself, and its default OK button answers it.
    const auto pressEnter = [](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Return); };
    const Seen first = ChooseAboutAndThen(pressEnter);
    EXPECT_TRUE(first.modal);
    EXPECT_FALSE(About().isVisible());

    // The second opening must again find the very `AboutBox` instance, with the same three texts.
    const Seen second = ChooseAboutAndThen(pressEnter);
    EXPECT_TRUE(second.modal);
    EXPECT_FALSE(About().isVisible());
    EXPECT_EQ(second.product, "VeltrixConifg V1.0  for the following product:");
    EXPECT_EQ(second.product, first.product);
    EXPECT_EQ(second.version, first.version);
    EXPECT_EQ(second.address, first.address);
    // One pixel is allowed for the integer halving in `QRect::center`.
    EXPECT_LE(second.distanceFromCentre, 1);
}

TEST_F(AboutBoxTest, OkButtonClosesIt) {
    ShowPage(1);
    const Seen seen = ChooseAboutAndThen([](TAboutBox& box) { Click(box.OKButton); });
    EXPECT_TRUE(seen.modal);
    EXPECT_FALSE(About().isVisible());
    // Closing the About box leaves the main window up.
    EXPECT_TRUE(Form().isVisible());
}

}  // namespace
}  // namespace veltrix::test
