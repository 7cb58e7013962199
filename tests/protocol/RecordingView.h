// A stand-in for the window that writes down every call a transaction makes of it, and when. The
// transactions reach the channel through the layer it is given: the real one unless told.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/TransactionView.h"

namespace veltrix::test {

class RecordingView : public protocol::TransactionView {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RecordingView(int32_t commIndex,
                           protocol::ChannelLayer& layer = protocol::RealChannelLayer())
        : commIndex_(commIndex), layer_(layer) {}

    int32_t CommIndex() const override { return commIndex_; }
    protocol::ChannelLayer& Layer() override { return layer_; }
    void BusyStarted(protocol::DeviceWait wait) override {
        Record(wait == protocol::DeviceWait::Reply ? "busy: reply" : "busy: storing");
    }
    void BusyEnded() override { Record("idle"); }

    // Runs `action` once, right after `call` is next recorded: a way into the middle of a
    // transaction, such as its wait.
    void OnceAfter(const std::string& call, std::function<void()> action) {
        awaitedCall_ = call;
        action_ = std::move(action);
    }

    const std::vector<std::string>& Calls() const { return calls_; }
    // Time from the call at index `from` to the call at index `to`.
    Clock::duration Between(size_t from, size_t to) const {
        return times_.at(to) - times_.at(from);
    }

    // Also for a stand-in layer, so that its calls stand in order among the view's.
    void Record(const std::string& call) {
        calls_.push_back(call);
        times_.push_back(Clock::now());
        if (action_ && call == awaitedCall_) {
            std::exchange(action_, nullptr)();
        }
    }

  private:
    int32_t commIndex_;
    protocol::ChannelLayer& layer_;
    std::vector<std::string> calls_;
    std::vector<Clock::time_point> times_;
    std::string awaitedCall_;
    std::function<void()> action_;
};

}  // namespace veltrix::test
