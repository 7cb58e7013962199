// The device's settings as typed values. A one-byte setting keeps the byte the device holds, even
// one beyond its list: a device may report anything, and nothing here changes it silently.
#pragma once

#include <cstdint>
#include <vector>

namespace veltrix::settings {

// Each list's values are the device's bytes: the position of the item in the list.
enum class SwitchMode : uint8_t { Transparent, TransparentWithId, Format };
enum class SwitchRoute : uint8_t { BothWays, SerialToCanOnly, CanToSerialOnly };
enum class UartMode : uint8_t { RS232, RS485, RS422 };
enum class UartBaudrate : uint8_t {
    B1200,
    B2400,
    B4800,
    B9600,
    B14400,
    B19200,
    B38400,
    B57600,
    B115200,
    B230400,
    B460800,
    B921600,
};
enum class UartDataBits : uint8_t { Seven, Eight };
enum class UartStopBits : uint8_t { One, Two };
enum class UartParity : uint8_t { None, Odd, Even };
enum class FdStandard : uint8_t { Iso };
enum class CanProtocol : uint8_t { Can, CanFd };
enum class FrameType : uint8_t { Standard, Extended };
// The reserved slots are values like any other: selectable and stored.
enum class ArbitrationRate : uint8_t {
    R1M,
    Reserved1,
    Reserved2,
    R500K,
    Reserved3,
    R250K,
    Reserved4,
    R125K,
    R100K,
    Reserved5,
    R50K,
    R40K,
    R20K,
    R10K,
    R5K,
};
enum class DataRate : uint8_t {
    R5M,
    R4M,
    Reserved1,
    Reserved2,
    R2M,
    Reserved3,
    R1M,
    Reserved4,
    R500K,
    Reserved5,
    R250K,
    Reserved6,
    R125K,
    R100K,
    Reserved7,
};
enum class BitRateSwitch : uint8_t { Off, On };

// One range of CAN identifiers that the device lets through.
struct FilterEntry {
    uint8_t port = 0;  // 0 to 3: CAN0 to CAN3 (2 and 3 are also the fibre ports)
    FrameType frameType = FrameType::Standard;
    uint32_t first = 0;
    uint32_t last = 0;

    bool operator==(const FilterEntry&) const = default;
};

struct Settings {
    // Conversion.
    SwitchMode switchMode = SwitchMode::Transparent;
    SwitchRoute switchRoute = SwitchRoute::BothWays;
    uint8_t canIdOffset = 0;  // where the CAN identifier starts in a serial frame, 0 to 7
    uint8_t canIdLength = 1;  // its length in bytes, 1 to 4
    uint32_t uartFrameIntervalMs = 0;
    uint32_t canFrameIntervalMs = 0;
    // Tick boxes: a device byte other than 0 ticks them; a tick is written as 1.
    bool canFrameInfoForwarding = false;
    bool canIdForwarding = false;

    // The device's serial line.
    UartMode uartMode = UartMode::RS232;
    UartBaudrate uartBaudrate = UartBaudrate::B9600;
    UartDataBits uartDataBits = UartDataBits::Eight;
    UartStopBits uartStopBits = UartStopBits::One;
    UartParity uartParity = UartParity::None;

    // CAN.
    FdStandard fdStandard = FdStandard::Iso;
    CanProtocol canProtocol = CanProtocol::Can;
    uint32_t canId = 0;
    FrameType canFrameType = FrameType::Standard;
    BitRateSwitch bitRateSwitch = BitRateSwitch::Off;
    // Either the standard rates of the two lists or the two custom bit-timing words.
    bool customBitTiming = false;
    ArbitrationRate arbitrationRate = ArbitrationRate::R1M;
    DataRate dataRate = DataRate::R5M;
    uint32_t arbitrationTiming = 0x00050B2E;
    uint32_t dataTiming = 0x00008207;

    // Filters: at most FILTER_SLOTS entries.
    bool filtersEnabled = false;
    std::vector<FilterEntry> filters;

    bool operator==(const Settings&) const = default;
};

}  // namespace veltrix::settings
