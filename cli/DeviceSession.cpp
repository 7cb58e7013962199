/*
 * Wraps one device's channel for a command and receives the protocol layer's transaction
 * callbacks. Open stores the channel, which the destructor closes. Read and Write set the progress
 * step and hand the session itself to the protocol functions as their TransactionView, whose
 * callbacks move the step on and trace the bytes.
 */
#include "cli/DeviceSession.h"

#include <cstdio>

#include "channel/Channels.h"
#include "channel/vci.h"
#include "cli/PortOpening.h"

namespace veltrix::cli {

DeviceSession::DeviceSession(const PortTarget& target, Console& console, size_t line)
    : target_(target), console_(console), line_(line) {}

DeviceSession::~DeviceSession() {
    // Closes only a channel that Open succeeded on.
    if (channel_) {
        vci::CloseChannel(*channel_);
    }
}

std::optional<vci::OpenFailure> DeviceSession::Open() {
    Show(Step::Opening);
    const auto opened = OpenPort(target_);
    // OpenPort yields either the failure or the channel number.
    if (const auto* failure = std::get_if<vci::OpenFailure>(&opened)) {
        return *failure;
    }
    channel_ = std::get<int32_t>(opened);
    return std::nullopt;
}

bool DeviceSession::PortLost() const {
    return channel_ && vci::PortLost(*channel_);
}

protocol::ReadOutcome DeviceSession::Read(protocol::ParameterImage& image) {
    Show(Step::Reading);
    return protocol::ReadDeviceParameter(*this, protocol::DEVICE_PAGE, image,
                                         protocol::ReplyWait::UntilComplete);
}

protocol::WriteOutcome DeviceSession::Write(protocol::ParameterImage& image) {
    Show(Step::Writing);
    return protocol::WriteDeviceParameter(*this, protocol::DEVICE_PAGE, image,
                                          protocol::ReplyWait::UntilComplete,
                                          protocol::StoringFrom::RequestSent);
}

void DeviceSession::Show(Step step, const std::string& detail) {
    step_ = step;
    console_.SetStep(line_, step, detail);
}

void DeviceSession::BusyStarted(protocol::DeviceWait wait) {
    // A storing wait shows Waiting; the next busy wait after it, of any other kind, shows
    // Verifying; other waits leave the step as it is.
    if (wait == protocol::DeviceWait::Storing) {
        Show(Step::Waiting);
    } else if (step_ == Step::Waiting) {
        Show(Step::Verifying);
    }
}

void DeviceSession::RequestSent(std::span<const uint8_t> request) {
    console_.Trace(target_.label,
                   "sent " + std::to_string(request.size()) + " bytes: " + HexBytes(request));
}

void DeviceSession::ReplyTaken(std::span<const uint8_t> reply) {
    console_.Trace(target_.label,
                   "took " + std::to_string(reply.size()) + " bytes: " + HexBytes(reply));
}

std::string HexBytes(std::span<const uint8_t> bytes) {
    std::string text;
    for (const uint8_t byte : bytes) {
        char digits[4];
        // No space before the first byte; digits holds a space, two hex digits and the terminator,
        // e.g. {0xCC, 0xDD} gives "CC DD".
        std::snprintf(digits, sizeof digits, text.empty() ? "%02X" : " %02X", byte);
        text += digits;
    }
    return text;
}

}  // namespace veltrix::cli
