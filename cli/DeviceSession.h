// One device's port while a command works with it: opened at the start, closed at the end, every
// transaction shown on the device's progress line and, with --verbose, traced byte by byte.
#pragma once

#include <optional>

#include "channel/OpenFailure.h"
#include "cli/Console.h"
#include "cli/PortArguments.h"
#include "protocol/TransactionView.h"
#include "protocol/Transactions.h"

namespace veltrix::cli {

class DeviceSession : private protocol::TransactionView {
  public:
    DeviceSession(const PortTarget& target, Console& console, size_t line);
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    // Nothing when the port is open.
    std::optional<vci::OpenFailure> Open();
    // True when the port went away while it was open: an adapter pulled out.
    bool PortLost() const;
    // Reads finish as soon as the whole reply is in; the device's time to store a write counts
    // from when the request has left the port.
    protocol::ReadOutcome Read(protocol::ParameterImage& image);
    protocol::WriteOutcome Write(protocol::ParameterImage& image);
    void Show(Step step, const std::string& detail = {});

  private:
    int32_t CommIndex() const override { return channel_.value_or(-1); }
    void BusyStarted(protocol::DeviceWait wait) override;
    void BusyEnded() override {}
    void RequestSent(std::span<const uint8_t> request) override;
    void ReplyTaken(std::span<const uint8_t> reply) override;

    const PortTarget& target_;
    Console& console_;
    size_t line_;
    Step step_ = Step::Opening;
    std::optional<int32_t> channel_;
};

// "CC DD 00 00"
std::string HexBytes(std::span<const uint8_t> bytes);

}  // namespace veltrix::cli
