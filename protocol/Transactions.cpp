/*
 * Runs the two device transactions over the channel and layer that the view supplies, bracketing
 * every wait with BusyStarted and BusyEnded. A read clears the receive buffer, sends its request,
 * waits, takes up to 240 bytes and checks their checksum. A write stores the checksum, sends the
 * image, gives the device its storing time, then verifies by calling the read itself and comparing
 * from VERIFY_OFFSET.
 */
#include "protocol/Transactions.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <span>
#include <thread>

#include "protocol/Requests.h"

namespace veltrix::protocol {

namespace {

// The device gets its time while the caller knows that nothing else is to be started.
void WaitForDevice(TransactionView& view, DeviceWait wait, uint32_t waitMs) {
    view.BusyStarted(wait);
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    view.BusyEnded();
}

// The bytes a reply can be taken from are the same either way: the first 240 in the ring.
void WaitForReply(TransactionView& view, ReplyWait wait) {
    if (wait == ReplyWait::Full) {
        WaitForDevice(view, DeviceWait::Reply, READ_WAIT_MS);
        return;
    }
    view.BusyStarted(DeviceWait::Reply);
    // The wait's result is not needed: ReadDevice afterwards reports how many bytes arrived,
    // however the wait ended.
    view.Layer().WaitReceived(view.CommIndex(), PARAMETER_IMAGE_SIZE, READ_WAIT_MS);
    view.BusyEnded();
}

bool Send(TransactionView& view, std::span<const uint8_t> request) {
    if (!view.Layer().WriteDevice(view.CommIndex(), request)) {
        return false;
    }
    view.RequestSent(request);
    return true;
}

}  // namespace

ReadOutcome ReadDeviceParameter(TransactionView& view, uint8_t pageIndex, ParameterImage& image,
                                ReplyWait wait) {
    // Zeroed first, so an unsent request or a short reply leaves zeros in the caller's image.
    image = ParameterImage{};
    const int32_t channel = view.CommIndex();
    ChannelLayer& layer = view.Layer();
    // Whatever arrived before the request is no reply to it.
    layer.ClearBuffer(channel);
    if (!Send(view, MakeReadRequest(pageIndex))) {
        return {ReadResult::RequestNotSent, 0};
    }
    WaitForReply(view, wait);

    std::array<uint32_t, PARAMETER_IMAGE_SIZE> values{};
    // ReadDevice delivers one byte per 32-bit value. Only the first `received` values are
    // narrowed, so the rest of the reply stays zero.
    const uint32_t received = layer.ReadDevice(channel, values);
    std::array<uint8_t, PARAMETER_IMAGE_SIZE> reply{};
    std::transform(values.begin(), values.begin() + received, reply.begin(),
                   [](uint32_t value) { return static_cast<uint8_t>(value); });
    view.ReplyTaken(std::span(reply).first(received));
    if (received != values.size()) {
        return {ReadResult::ShortReply, received};
    }
    // The copy comes before the check, so an image with a bad checksum still holds what was
    // received.
    std::copy(reply.begin(), reply.end(), image.Data());
    const bool intact = CheckParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE);
    return {intact ? ReadResult::Succeeded : ReadResult::BadChecksum, received};
}

WriteOutcome WriteDeviceParameter(TransactionView& view, uint8_t pageIndex, ParameterImage& image,
                                  ReplyWait wait, StoringFrom storingFrom) {
    // Covers bytes 1 to 239 and is stored into the caller's image, so the caller sees the checksum
    // that was sent.
    image.Set(field::Checksum, ParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE));
    if (!Send(view, MakeWriteRequest(pageIndex, image))) {
        return {WriteResult::RequestNotSent, {}, {}, 0};
    }
    // A line that does not drain by the request's deadline is left to the read-back to tell.
    if (storingFrom == StoringFrom::RequestSent) {
        view.Layer().WaitSent(view.CommIndex());
    }
    WaitForDevice(view, DeviceWait::Storing, WRITE_WAIT_MS);

    // Starts as ReadBackFailed so the early return reports a failed read-back as it is; the read
    // fills readBack and readBackImage.
    WriteOutcome outcome{WriteResult::ReadBackFailed, {}, {}, 0};
    outcome.readBack = ReadDeviceParameter(view, pageIndex, outcome.readBackImage, wait);
    if (!outcome.readBack.Succeeded()) {
        return outcome;
    }
    const uint8_t* sent = image.Data();
    const uint8_t* got = outcome.readBackImage.Data();
    // The checksum and identity bytes are skipped. A difference found at byte 204 makes
    // firstDifference 204, because it is measured from the image's start.
    const auto differs =
        std::mismatch(sent + VERIFY_OFFSET, sent + PARAMETER_IMAGE_SIZE, got + VERIFY_OFFSET);
    if (differs.first == sent + PARAMETER_IMAGE_SIZE) {
        outcome.result = WriteResult::Succeeded;
    } else {
        outcome.result = WriteResult::ReadBackDiffers;
        outcome.firstDifference = static_cast<size_t>(differs.first - sent);
    }
    return outcome;
}

}  // namespace veltrix::protocol
