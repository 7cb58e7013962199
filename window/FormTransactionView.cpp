#include "window/FormTransactionView.h"

#include <QPushButton>

#include <initializer_list>

#include "window/UnitCANConfig.h"

namespace window {

int32_t FormTransactionView::CommIndex() const {
    return ::CommIndex;
}

void FormTransactionView::BusyStarted(veltrix::protocol::DeviceWait /*wait*/) {
    SetButtonsEnabled(false);
}

void FormTransactionView::BusyEnded() {
    SetButtonsEnabled(true);
}

void FormTransactionView::SetButtonsEnabled(bool enabled) {
    for (QPushButton* button :
         {form_.ButtonOpenRS232, form_.ButtonReadParameter, form_.ButtonWriteParameter}) {
        button->setEnabled(enabled);
        // The transactions sleep on this thread next: painted now, or not before the wait is over.
        button->repaint();
    }
}

}  // namespace window
