// What the read and write transactions see of the main window: its channel and the layer it reaches
// its port through, and the three buttons that no one may press while a transaction waits for the
// device.
#pragma once

#include "protocol/TransactionView.h"

class TFormCANConfig;

namespace window {

class FormTransactionView : public veltrix::protocol::TransactionView {
  public:
    FormTransactionView(TFormCANConfig& form, veltrix::protocol::ChannelLayer& layer)
        : form_(form), layer_(layer) {}

    int32_t CommIndex() const override;
    veltrix::protocol::ChannelLayer& Layer() override { return layer_; }
    // Disables the open, read and write buttons, in this order; BusyEnded enables them again.
    void BusyStarted(veltrix::protocol::DeviceWait wait) override;
    void BusyEnded() override;

  private:
    void SetButtonsEnabled(bool enabled);

    TFormCANConfig& form_;
    veltrix::protocol::ChannelLayer& layer_;
};

}  // namespace window
