// What the read and write transactions see of the main window: its channel, and the three
// buttons that no one may press while a transaction waits for the device.
#pragma once

#include "protocol/TransactionView.h"

class TFormCANConfig;

namespace window {

class FormTransactionView : public veltrix::protocol::TransactionView {
  public:
    explicit FormTransactionView(TFormCANConfig& form) : form_(form) {}

    int32_t CommIndex() const override;
    // Disables the open, read and write buttons, in this order; BusyEnded enables them again.
    void BusyStarted(veltrix::protocol::DeviceWait wait) override;
    void BusyEnded() override;

  private:
    void SetButtonsEnabled(bool enabled);

    TFormCANConfig& form_;
};

}  // namespace window
