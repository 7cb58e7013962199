/*
 * Backs the ChannelLayer interface with the serial channel functions, passing each call through by
 * channel number. A nonzero result from the open and write functions counts as success. Byte
 * counts are narrowed to 32 bits.
 */
#include "protocol/ChannelLayer.h"

#include "channel/Channels.h"
#include "channel/vci.h"

namespace veltrix::protocol {

namespace {

class SerialChannelLayer final : public ChannelLayer {
  public:
    bool OpenDevice(int32_t channel) override { return VCI_OpenDevice(channel) != 0; }
    vci::OpenFailure LastOpenFailure(int32_t channel) override {
        return vci::LastOpenFailure(channel);
    }
    void CloseDevice(int32_t channel) override { VCI_CloseDevice(channel); }
    bool WriteDevice(int32_t channel, std::span<const uint8_t> bytes) override {
        return _VCI_WriteDevice(channel, bytes.data(), static_cast<uint32_t>(bytes.size())) != 0;
    }
    // Reads from VCI_SUB_CHANNEL, the same sub-channel that ClearBuffer empties, so a clear drops
    // exactly what a read would take.
    uint32_t ReadDevice(int32_t channel, std::span<uint32_t> values) override {
        return VCI_ReadDevice(channel, VCI_SUB_CHANNEL, values.data(),
                              static_cast<uint32_t>(values.size()), 0);
    }
    void ClearBuffer(int32_t channel) override { VCI_ClearBuffer(channel, VCI_SUB_CHANNEL); }
    bool WaitReceived(int32_t channel, uint32_t count, uint32_t timeoutMs) override {
        return vci::WaitReceived(channel, count, timeoutMs);
    }
    bool WaitSent(int32_t channel) override { return vci::WaitSent(channel); }
    bool PortLost(int32_t channel) override { return vci::PortLost(channel); }
};

}  // namespace

ChannelLayer& RealChannelLayer() {
    // A single instance is created on the first call and shared by every caller for the rest of
    // the program.
    static SerialChannelLayer layer;
    return layer;
}

}  // namespace veltrix::protocol
