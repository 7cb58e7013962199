// A caller of the transactions with nothing to show: the channel, and nobody to tell of waits.
#pragma once

#include "protocol/TransactionView.h"

namespace veltrix::bench {

class BareView : public protocol::TransactionView {
  public:
    explicit BareView(int32_t commIndex) : commIndex_(commIndex) {}

    int32_t CommIndex() const override { return commIndex_; }
    void BusyStarted(protocol::DeviceWait) override {}
    void BusyEnded() override {}

  private:
    int32_t commIndex_;
};

}  // namespace veltrix::bench
