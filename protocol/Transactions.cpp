#include "protocol/Transactions.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "channel/vci.h"
#include "protocol/Requests.h"

namespace veltrix::protocol {

namespace {

// The device gets its time while the caller knows that nothing else is to be started.
void WaitForDevice(TransactionView& view, DeviceWait wait, uint32_t waitMs) {
    view.BusyStarted(wait);
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    view.BusyEnded();
}

}  // namespace

ReadOutcome ReadDeviceParameter(TransactionView& view, uint8_t pageIndex, ParameterImage& image) {
    image = ParameterImage{};
    const int32_t channel = view.CommIndex();
    // Whatever arrived before the request is no reply to it.
    VCI_ClearBuffer(channel, VCI_SUB_CHANNEL);
    const auto request = MakeReadRequest(pageIndex);
    if (_VCI_WriteDevice(channel, request.data(), request.size()) == 0) {
        return {ReadResult::RequestNotSent, 0};
    }
    WaitForDevice(view, DeviceWait::Reply, READ_WAIT_MS);

    std::array<uint32_t, PARAMETER_IMAGE_SIZE> values{};
    const uint32_t received =
        VCI_ReadDevice(channel, VCI_SUB_CHANNEL, values.data(), values.size(), 0);
    if (received != values.size()) {
        return {ReadResult::ShortReply, received};
    }
    for (size_t offset = 0; offset < PARAMETER_IMAGE_SIZE; ++offset) {
        image[offset] = static_cast<uint8_t>(values[offset]);
    }
    const bool intact = CheckParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE);
    return {intact ? ReadResult::Succeeded : ReadResult::BadChecksum, received};
}

WriteOutcome WriteDeviceParameter(TransactionView& view, uint8_t pageIndex, ParameterImage& image) {
    image.Set(field::Checksum, ParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE));
    const auto request = MakeWriteRequest(pageIndex, image);
    if (_VCI_WriteDevice(view.CommIndex(), request.data(), request.size()) == 0) {
        return {WriteResult::RequestNotSent, {}, {}, 0};
    }
    WaitForDevice(view, DeviceWait::Storing, WRITE_WAIT_MS);

    WriteOutcome outcome{WriteResult::ReadBackFailed, {}, {}, 0};
    outcome.readBack = ReadDeviceParameter(view, pageIndex, outcome.readBackImage);
    if (!outcome.readBack.Succeeded()) {
        return outcome;
    }
    const uint8_t* sent = image.Data();
    const uint8_t* got = outcome.readBackImage.Data();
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
