// Settings that tests of settings files, differences and the command line share, each differing
// from a new device's in its own way, with values that the tests name. Where a test must take
// every setting, tests/support/EverySetting.h walks the table instead.
#pragma once

#include "settings/Settings.h"

namespace veltrix::test {

using namespace settings;

// Fields other than a new device's, standard rates, a range of each frame type.
inline Settings ChangedSettings() {
    Settings s;
    s.switchMode = SwitchMode::Format;
    s.switchRoute = SwitchRoute::SerialToCanOnly;
    s.canIdOffset = 5;
    s.canIdLength = 3;
    s.uartFrameIntervalMs = 250;
    s.canFrameIntervalMs = 70000;
    s.canFrameInfoForwarding = true;
    s.uartMode = UartMode::RS485;
    s.uartBaudrate = UartBaudrate::B921600;
    s.uartDataBits = UartDataBits::Seven;
    s.uartStopBits = UartStopBits::Two;
    s.uartParity = UartParity::Even;
    s.canProtocol = CanProtocol::CanFd;
    s.canId = 0x1ABCDEF0;
    s.canFrameType = FrameType::Extended;
    s.bitRateSwitch = BitRateSwitch::On;
    s.arbitrationRate = ArbitrationRate::R125K;
    s.dataRate = DataRate::Reserved6;
    s.filtersEnabled = true;
    s.filters = {{2, FrameType::Standard, 0x100, 0x7FF},
                 {3, FrameType::Extended, 0x18FF0000, 0x1FFFFFFF}};
    return s;
}

inline Settings CustomTimingSettings() {
    Settings s = ChangedSettings();
    s.customBitTiming = true;
    s.arbitrationTiming = 0x00050B2E;
    s.dataTiming = 0xFFFFFFFF;
    return s;
}

// List bytes and both ranged numbers beyond what they allow, and filters of ports and frame types
// no list names.
inline Settings RawSettings() {
    Settings s;
    s.switchMode = static_cast<SwitchMode>(3);
    s.switchRoute = static_cast<SwitchRoute>(0xFF);
    s.canIdOffset = 8;
    s.canIdLength = 0;
    s.uartMode = static_cast<UartMode>(9);
    s.uartBaudrate = static_cast<UartBaudrate>(12);
    s.uartDataBits = static_cast<UartDataBits>(2);
    s.uartStopBits = static_cast<UartStopBits>(200);
    s.uartParity = static_cast<UartParity>(3);
    s.fdStandard = static_cast<FdStandard>(1);
    s.canProtocol = static_cast<CanProtocol>(2);
    s.canFrameType = static_cast<FrameType>(7);  // held as extended
    s.canId = 0x1FFFFFFF;
    s.bitRateSwitch = static_cast<BitRateSwitch>(2);
    s.arbitrationRate = static_cast<ArbitrationRate>(15);
    s.dataRate = static_cast<DataRate>(0xEE);
    s.filters = {{4, static_cast<FrameType>(2), 0, 0x1FFFFFFF}, {0xFF, FrameType::Standard, 5, 5}};
    return s;
}

}  // namespace veltrix::test
