// What the transactions see of the window: its channel, and the three buttons that a wait
// disables.
#include <QEvent>
#include <QPushButton>

#include <memory>
#include <vector>

#include "tests/window/FormFixture.h"
#include "window/FormTransactionView.h"

namespace veltrix::test {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    QWidget* Widget() const { return widget_; }
    int Count() const { return count_; }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count_ += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

  private:
    QWidget* widget_;
    int count_ = 0;
};

class TransactionViewTest : public FormFixture {
  protected:
    window::FormTransactionView view_{Form(), protocol::RealChannelLayer()};
};

TEST_F(TransactionViewTest, TheThreeButtonsAreSwitchedAndPaintedBeforeTheTransactionSleeps) {
    ShowPage(1);
    TFormCANConfig& form = Form();
    std::vector<std::unique_ptr<PaintCounter>> paints;
    for (QPushButton* button :
         {form.ButtonOpenRS232, form.ButtonReadParameter, form.ButtonWriteParameter}) {
        button->setEnabled(true);
        paints.push_back(std::make_unique<PaintCounter>(button));
    }
    // Painted without a turn of the event loop, which does not come while the window sleeps.
    view_.BusyStarted(protocol::DeviceWait::Reply);
    std::vector<int> paintedWhenBusy;
    for (const auto& paint : paints) {
        EXPECT_FALSE(paint->Widget()->isEnabled());
        EXPECT_GE(paint->Count(), 1);
        paintedWhenBusy.push_back(paint->Count());
    }
    view_.BusyEnded();
    for (size_t i = 0; i < paints.size(); ++i) {
        EXPECT_TRUE(paints[i]->Widget()->isEnabled());
        EXPECT_GT(paints[i]->Count(), paintedWhenBusy[i]);
    }
}

TEST_F(TransactionViewTest, ChannelIsTheProgramWideCommIndex) {
    window::PortOpened(17);
    EXPECT_EQ(view_.CommIndex(), 17);
    window::PortClosed();
}

}  // namespace
}  // namespace veltrix::test
